// Renders of every limiter faceplate for the engineer's eyes (KOL_RENDER_DIR): at its opening
// size and twice that, meters at rest and deflected, lamps dark and lit. Nothing is written when
// renders are off; the test then only shows that every state paints.

#include "LimiterTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

/** What a render shows: the readings and the plain values set before the poll. */
struct Scene
{
    const char* name;
    float grDb, level;
    std::vector<std::pair<const char*, float>> values;
};

const std::map<juce::String, std::vector<Scene>>& scenes()
{
    static const std::map<juce::String, std::vector<Scene>> all = {
        { "Altec436cPanel",
            { { "rest", 0.0f, 0.0f, {} }, { "deflected", 15.0f, 0.5f, {} },
                { "bypassed", 40.0f, 0.5f, { { "limiter.altec436c.bypass", 1.0f } } } } },
        { "Dbx160Panel",
            { { "rest", 0.0f, 0.0f, {} }, { "gainChange", 12.0f, 0.5f, {} },
                { "output", 0.05f, 0.125f,
                    { { "limiter.dbx160.meter", 1.0f }, { "limiter.dbx160.bypass", 1.0f } } } } },
        { "Dbx160xPanel",
            { { "rest", 0.0f, 0.0f, {} },
                { "lit", 12.0f, 1.0f,
                    { { "limiter.dbx160x.bypass", 1.0f }, { "limiter.dbx160x.slave", 1.0f },
                        { "limiter.dbx160x.display", 1.0f }, { "limiter.dbx160x.overEasy", 0.0f } } },
                { "amber", 2.0f, 0.125f, {} } } },
        { "Pye4060Panel",
            { { "rest", 0.0f, 0.0f, {} }, { "deflected", 12.0f, 0.5f, { { "limiter.pye4060.gateOn", 1.0f } } } } },
        { "Neve2264ModulePanel",
            { { "rest", 0.0f, 0.0f, {} },
                { "lit", 21.0f, 0.0f,
                    { { "limiter.neve2264.limIn", 1.0f }, { "limiter.neve2264.compIn", 0.0f },
                        { "limiter.neve2264.link", 1.0f } } },
                { "bypassed", 21.0f, 0.0f, { { "limiter.neve2264.bypass", 1.0f } } } } },
    };
    return all;
}

TEST (LimiterRender, EveryFaceplatePaintsEachStateAtItsOpeningSize)
{
    for (const auto& f : limtest::faceplates())
        for (const auto& scene : scenes().at (f.name))
        {
            kol::test::PanelTree tree ({ f.prefix });
            limtest::Readings readings;
            auto panel = f.make (tree.state(), readings);
            panel->setBounds (0, 0, f.width, f.height);
            for (auto& [id, v] : scene.values)
                tree.setPlain (id, v);
            readings.grDb = scene.grDb;
            readings.level = scene.level;
            if (auto* timer = dynamic_cast<juce::Timer*> (panel.get()))
                timer->timerCallback();
            const auto image = kol::test::snapshot (*panel);
            EXPECT_EQ (image.getWidth(), f.width);
            kol::test::renderPng (*panel, juce::String (f.name) + "-" + scene.name);
        }
}

} // namespace
