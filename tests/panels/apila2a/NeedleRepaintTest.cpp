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

#include <algorithm>
#include <functional>
#include <iterator>
#include <type_traits>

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

/** The readings of a gain-reduction needle: small and large swings up and down, then rest. */
constexpr float reductionSwings[5] = { 3.0f, 12.0f, 0.5f, 20.0f, 0.0f };

/** A faceplate at its opening size, built on the reading (and, where it takes one, a silent
    output level), ticked through the harness. */
template <typename Panel> Subject subject (const char* name, const char* prefix, const float (&readings)[5])
{
    Subject s { name,
        [] (kol::test::PanelTree& tree, juce::LookAndFeel& lnf,
            std::atomic<float>& reading) -> std::unique_ptr<juce::Component>
        {
            static std::atomic<float> silent { 0.0f };
            if constexpr (std::is_constructible_v<Panel, juce::AudioProcessorValueTreeState&, juce::LookAndFeel&,
                              std::atomic<float>&, std::atomic<float>&>)
                return std::make_unique<Panel> (tree.state(), lnf, reading, silent);
            else
                return std::make_unique<Panel> (tree.state(), lnf, reading);
        },
        prefix, [] (juce::Component& c) { kol::test::tick (dynamic_cast<Panel&> (c)); }, Panel::openingWidth,
        Panel::openingHeight, {} };
    std::copy (std::begin (readings), std::end (readings), s.readings);
    return s;
}

const Subject subjects[] = {
    subject<La2aModulePanel> ("LA-2A gain reduction", "comp.la2a.", reductionSwings),
    subject<Api312ModulePanel> ("API 312 output level", "preamp.api312.", { -10.0f, 2.0f, -19.0f, 3.0f, -60.0f }),
    subject<Urei1176ModulePanel> ("UREI 1176LN gain reduction", "comp.urei1176.", reductionSwings),
    subject<Neve2254ModulePanel> ("Neve 2254 gain reduction", "comp.neve2254.", reductionSwings),
    subject<Neve33609ModulePanel> ("Neve 33609 gain reduction", "comp.neve33609.", reductionSwings),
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
