// Every limiter faceplate: a poll with unchanged readings repaints nothing, and building and
// destroying it again and again, with its timer running, readings moving and host writes from the
// message thread and from another thread in between, leaves nothing behind (run under ASan).

#include "LimiterTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace
{

/** The parameters a host writes to while the faceplate lives: every button-bound one and a knob. */
const std::map<juce::String, std::vector<const char*>>& hostWrites()
{
    static const std::map<juce::String, std::vector<const char*>> all = {
        { "Altec436cPanel", { "limiter.altec436c.bypass", "limiter.altec436c.volume" } },
        { "Dbx160Panel", { "limiter.dbx160.bypass", "limiter.dbx160.meter", "limiter.dbx160.ratio" } },
        { "Dbx160xPanel",
            { "limiter.dbx160x.bypass", "limiter.dbx160x.slave", "limiter.dbx160x.overEasy", "limiter.dbx160x.display",
                "limiter.dbx160x.threshold" } },
        { "Pye4060Panel", { "limiter.pye4060.gateOn", "limiter.pye4060.decay" } },
        { "Neve2264ModulePanel",
            { "limiter.neve2264.bypass", "limiter.neve2264.limIn", "limiter.neve2264.compIn", "limiter.neve2264.link",
                "limiter.neve2264.compRatio" } },
    };
    return all;
}

juce::Timer& timerOf (juce::Component& panel)
{
    return *dynamic_cast<juce::Timer*> (&panel);
}

TEST (LimiterLifetime, APollWithUnchangedReadingsRepaintsNothing)
{
    for (const auto& f : limtest::faceplates())
    {
        SCOPED_TRACE (f.name);
        kol::test::PanelTree tree ({ f.prefix });
        limtest::Readings readings;
        auto panel = f.make (tree.state(), readings);
        panel->setBounds (0, 0, f.width, f.height);
        panel->setVisible (true);
        auto& timer = timerOf (*panel);
        EXPECT_TRUE (timer.isTimerRunning());
        EXPECT_EQ (timer.getTimerInterval(), 50);

        kol::test::RepaintProbe probe (*panel);
        timer.timerCallback();
        EXPECT_TRUE (probe.nothingRepainted()) << "at rest";

        readings.grDb = 6.0f;
        readings.level = 0.3f;
        timer.timerCallback();
        EXPECT_FALSE (probe.nothingRepainted());
        probe.clear();
        for (int i = 0; i < 3; ++i)
            timer.timerCallback();
        EXPECT_TRUE (probe.nothingRepainted()) << "moved once, then unchanged";
    }
}

TEST (LimiterLifetime, BuildAndDestroyAHundredTimesWithTheTimerRunningAndHostWritesInBetween)
{
    for (const auto& f : limtest::faceplates())
    {
        SCOPED_TRACE (f.name);
        kol::test::PanelTree tree ({ f.prefix });
        limtest::Readings readings;
        const auto& ids = hostWrites().at (f.name);
        for (int round = 0; round < 100; ++round)
        {
            auto panel = f.make (tree.state(), readings);
            panel->setBounds (0, 0, f.width / 2, f.height / 2);
            panel->setVisible (true);
            readings.grDb = float (round % 25);
            readings.level = float (round % 7) / 6.0f;
            timerOf (*panel).timerCallback();

            const auto* id = ids[size_t (round) % ids.size()];
            tree.hostSet (id, float (round % 2)); // on the message thread: delivered at once
            // From another thread: delivered later through the message queue, or never when the
            // panel is gone first.
            std::thread host ([&tree, id, round] { tree.hostSet (id, float ((round + 1) % 2)); });
            host.join();
            if (round % 20 == 0)
            {
                // Let the real timer fire and the pending host change arrive before the panel goes.
                juce::MessageManager::getInstance()->runDispatchLoopUntil (60);
                EXPECT_TRUE (timerOf (*panel).isTimerRunning());
            }
            if (round % 25 == 0)
                kol::test::snapshot (*panel);
        }
        // What the other thread left pending is delivered with no panel left to receive it.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
}

} // namespace
