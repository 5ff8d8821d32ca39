// The limiter faceplates on the analog base repaint only what their readings move: a poll with
// moved readings asks for their meter windows and lamps, never the whole panel, and every pixel
// that the new readings change lies inside what it asked for.

#include "LimiterTestSupport.h"

#include <gtest/gtest.h>

namespace
{

TEST (LimiterReadingsRepaint, MovedReadingsRepaintTheirMetersAndLampsOnly)
{
    struct Readings
    {
        float grDb, level;
    };
    // Into limiting, deeper and louder, back out, to rest.
    const Readings steps[] = { { 4.0f, 0.2f }, { 14.0f, 0.9f }, { 0.5f, 0.02f }, { 0.0f, 0.0f } };

    for (const auto& f : limtest::faceplates())
    {
        kol::test::PanelTree tree ({ f.prefix });
        limtest::Readings readings;
        auto panel = f.make (tree.state(), readings);
        if (dynamic_cast<AnalogLimiterBase*> (panel.get()) == nullptr)
            continue;
        SCOPED_TRACE (f.name);
        panel->setBounds (0, 0, f.width, f.height);
        panel->setVisible (true);

        for (const auto& step : steps)
        {
            SCOPED_TRACE (juce::String (step.grDb) + " dB, level " + juce::String (step.level));
            const auto before = kol::test::snapshot (*panel);
            juce::RectangleList<int> asked;
            {
                kol::test::RepaintProbe probe (*panel);
                readings.grDb = step.grDb;
                readings.level = step.level;
                kol::test::tick (*dynamic_cast<AnalogLimiterBase*> (panel.get()));
                for (const auto& area : probe.areas())
                    asked.add (area);
            }
            ASSERT_FALSE (asked.isEmpty());
            EXPECT_FALSE (asked.containsRectangle (panel->getLocalBounds())) << "not the whole panel";
            const auto after = kol::test::snapshot (*panel);
            EXPECT_FALSE (kol::test::identical (before, after));
            EXPECT_EQ (kol::test::changedOutside (before, after, asked), 0);
        }
    }
}

} // namespace
