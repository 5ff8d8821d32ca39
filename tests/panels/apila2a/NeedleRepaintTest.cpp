// The needle faceplates repaint only the pixels their needle leaves and reaches: every pixel a tick
// changes lies inside what the tick asked to repaint, at the opening size and at twice that,
// whichever way and however far the needle swings.

#include "harness/Harness.h"
#include "panels/classic/Api312ModulePanel.h"
#include "panels/classic/La2aModulePanel.h"
#include "panels/classic/Neve2254ModulePanel.h"
#include "panels/classic/Neve33609ModulePanel.h"
#include "panels/classic/Urei1176ModulePanel.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

struct Subject
{
    const char* name;
    std::function<std::unique_ptr<juce::Component> (kol::test::PanelTree&, juce::LookAndFeel&, std::atomic<float>&)>
        make;
    const char* prefix;
    std::function<void (juce::Component&)> tick;
    int width, height;
    float readings[5];
};

const Subject subjects[] = {
    { "LA-2A gain reduction",
        [] (kol::test::PanelTree& tree, juce::LookAndFeel& lnf, std::atomic<float>& reading)
        {
            static std::atomic<float> silent { 0.0f };
            return std::make_unique<La2aModulePanel> (tree.state(), lnf, reading, silent);
        },
        "comp.la2a.", [] (juce::Component& c) { kol::test::tick (dynamic_cast<La2aModulePanel&> (c)); },
        La2aModulePanel::openingWidth, La2aModulePanel::openingHeight, { 3.0f, 12.0f, 0.5f, 20.0f, 0.0f } },
    { "API 312 output level",
        [] (kol::test::PanelTree& tree, juce::LookAndFeel& lnf, std::atomic<float>& reading)
        { return std::make_unique<Api312ModulePanel> (tree.state(), lnf, reading); },
        "preamp.api312.", [] (juce::Component& c) { kol::test::tick (dynamic_cast<Api312ModulePanel&> (c)); },
        Api312ModulePanel::openingWidth, Api312ModulePanel::openingHeight, { -10.0f, 2.0f, -19.0f, 3.0f, -60.0f } },
    { "UREI 1176LN gain reduction",
        [] (kol::test::PanelTree& tree, juce::LookAndFeel& lnf, std::atomic<float>& reading)
        {
            static std::atomic<float> silent { 0.0f };
            return std::make_unique<Urei1176ModulePanel> (tree.state(), lnf, reading, silent);
        },
        "comp.urei1176.", [] (juce::Component& c) { kol::test::tick (dynamic_cast<Urei1176ModulePanel&> (c)); },
        Urei1176ModulePanel::openingWidth, Urei1176ModulePanel::openingHeight, { 3.0f, 12.0f, 0.5f, 20.0f, 0.0f } },
    { "Neve 2254 gain reduction",
        [] (kol::test::PanelTree& tree, juce::LookAndFeel& lnf, std::atomic<float>& reading)
        {
            static std::atomic<float> silent { 0.0f };
            return std::make_unique<Neve2254ModulePanel> (tree.state(), lnf, reading, silent);
        },
        "comp.neve2254.", [] (juce::Component& c) { kol::test::tick (dynamic_cast<Neve2254ModulePanel&> (c)); },
        Neve2254ModulePanel::openingWidth, Neve2254ModulePanel::openingHeight, { 3.0f, 12.0f, 0.5f, 20.0f, 0.0f } },
    { "Neve 33609 gain reduction",
        [] (kol::test::PanelTree& tree, juce::LookAndFeel& lnf, std::atomic<float>& reading)
        { return std::make_unique<Neve33609ModulePanel> (tree.state(), lnf, reading); },
        "comp.neve33609.", [] (juce::Component& c) { kol::test::tick (dynamic_cast<Neve33609ModulePanel&> (c)); },
        Neve33609ModulePanel::openingWidth, Neve33609ModulePanel::openingHeight, { 3.0f, 12.0f, 0.5f, 20.0f, 0.0f } },
};

TEST (NeedleRepaint, EveryPixelATickChangesLiesInsideWhatItAskedFor)
{
    for (const auto& s : subjects)
        for (const auto scale : { 1.0f, 2.0f })
        {
            SCOPED_TRACE (juce::String (s.name) + " at " + juce::String (scale) + "x");
            kol::test::PanelTree tree ({ s.prefix });
            juce::LookAndFeel_V4 lookAndFeel;
            std::atomic<float> reading { s.readings[4] };
            auto panel = s.make (tree, lookAndFeel, reading);
            panel->setBounds (0, 0, s.width, s.height);
            panel->setVisible (true);

            for (const auto target : s.readings)
            {
                reading = target;
                for (int t = 0; t < 6; ++t) // a few ticks of the swing, large steps and small
                {
                    const auto before = kol::test::snapshot (*panel, scale);
                    juce::RectangleList<int> asked;
                    {
                        kol::test::RepaintProbe probe (*panel);
                        s.tick (*panel);
                        for (const auto& area : probe.areas())
                            asked.add (area.toFloat()
                                           .transformedBy (juce::AffineTransform::scale (scale))
                                           .getSmallestIntegerContainer());
                    }
                    const auto after = kol::test::snapshot (*panel, scale);
                    EXPECT_EQ (kol::test::changedOutside (before, after, asked), 0)
                        << "reading " << target << ", tick " << t;
                }
            }
        }
}

} // namespace
