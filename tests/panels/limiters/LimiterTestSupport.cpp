/*
 * Moves faceplate controls with simulated mouse input and parameter writes, and reads lamps and
 * needles back from pixels of a rendered image. checkBindings ties this together: for each row it
 * finds the control under the point, moves it as the row's kind demands, checks the parameter and
 * the gesture counts, then passes the same control to checkHostValueReaches for the opposite
 * direction. Both directions write to one shared parameter tree, so a row leaves its parameter
 * changed.
 */
#include "LimiterTestSupport.h"

#include "panels/kit/Geometry.h"

namespace limtest
{

bool lampLit (const juce::Image& image, juce::Point<float> centre, float scale)
{
    // Lit, the body runs from the colour brightened to the colour darkened by 0.3; dark, from a
    // quarter to a tenth of its brightness.
    return kol::test::pixelAt (image, centre, scale).getBrightness() > 0.45f;
}

// Brightness is the largest colour channel, so a pure red pixel reads 1.0 and fails; a pixel
// passes only with every channel at 76 of 255 or less.
bool dark (const juce::Image& image, juce::Point<float> p, float scale)
{
    return kol::test::pixelAt (image, p, scale).getBrightness() < 0.3f;
}

juce::Point<float> polar (juce::Point<float> c, float d, float deg)
{
    return apiPointOnCircle (c, deg * n73::radPerDeg, d);
}

juce::Component* controlAt (juce::Component& panel, juce::Point<float> p)
{
    // The panel itself is returned where no child lies, and nothing while it is hidden; both
    // become null, so callers need one check and a visible panel.
    auto* c = panel.getComponentAt (p.toInt());
    return c == &panel ? nullptr : c;
}

void expectTooltips (juce::Component& panel, const std::vector<std::pair<juce::Point<float>, const char*>>& tips)
{
    for (auto& [p, tip] : tips)
    {
        auto* client = dynamic_cast<juce::TooltipClient*> (controlAt (panel, p));
        ASSERT_NE (client, nullptr) << tip;
        EXPECT_EQ (client->getTooltip(), tip);
    }
}

namespace
{
void checkHostValueReaches (kol::test::PanelTree& tree, juce::Component& control, const Binding& row)
{
    auto& param = tree.param (row.id);
    const auto range = param.getNormalisableRange();
    if (auto* button = dynamic_cast<juce::Button*> (&control))
    {
        if (row.kind == Kind::plainWrite)
            return; // the meter keys follow their choice; their own tests show it
        // Writing off between two ons forces a change in both directions, whatever state the
        // button started in.
        for (const auto on : { true, false, true })
        {
            tree.setPlain (row.id, on ? 1.0f : 0.0f);
            EXPECT_EQ (button->getToggleState(), on) << row.id;
        }
    }
    else if (auto* pot = dynamic_cast<NevePot*> (&control))
    {
        const auto v = range.convertFrom0to1 (0.3f);
        // The pot is compared with the value read back, because the parameter may snap v to a
        // legal step.
        tree.setPlain (row.id, v);
        EXPECT_NEAR (pot->getValue(), tree.plain (row.id), 1.0e-4f) << row.id;
    }
    else if (auto* sw = dynamic_cast<NeveBlueSwitch*> (&control))
    {
        tree.setPlain (row.id, range.end);
        EXPECT_EQ (sw->getIndex(), juce::roundToInt (range.end)) << row.id;
        tree.setPlain (row.id, range.start);
        EXPECT_EQ (sw->getIndex(), juce::roundToInt (range.start)) << row.id;
    }
    else
        ADD_FAILURE() << row.id << ": no control of a known kind";
}
} // namespace

void checkBindings (kol::test::PanelTree& tree, juce::Component& panel, const std::vector<Binding>& rows)
{
    kol::test::GestureCounter gestures (tree.processor());
    kol::test::Mouse mouse (panel);
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        auto* control = controlAt (panel, row.at);
        ASSERT_NE (control, nullptr) << "nothing at " << row.at.toString();

        // The row's ID must be a registry row of the row's kind.
        if (row.kind == Kind::toggle)
            tree.toggle (row.id);
        else if (row.kind == Kind::continuous)
            tree.continuous (row.id);
        else
            tree.choice (row.id);

        const auto before = tree.plain (row.id);
        // A click that writes the value already held would change nothing and fail the check
        // below. With clickWrites 0 and the parameter at 0, it is first moved to 1, before the
        // counters are reset.
        if (row.kind == Kind::plainWrite && juce::roundToInt (before) == juce::roundToInt (row.clickWrites))
            tree.setPlain (row.id, row.clickWrites == 0.0f ? 1.0f : 0.0f);
        const auto start = tree.plain (row.id);
        gestures.reset();
        if (row.kind == Kind::toggle || row.kind == Kind::plainWrite)
            mouse.click (row.at);
        else
        {
            // At the top of its range a control cannot step up, so an unchanged value leads to a
            // step down.
            mouse.wheelUp (row.at);
            if (tree.plain (row.id) == start)
                mouse.wheelDown (row.at);
        }
        const auto after = tree.plain (row.id);
        EXPECT_NE (after, start);
        const auto counts = gestures.of (row.id);
        if (row.kind == Kind::plainWrite)
        {
            EXPECT_FLOAT_EQ (after, row.clickWrites);
            EXPECT_EQ (counts.begins, 0);
            EXPECT_EQ (counts.ends, 0);
            EXPECT_EQ (counts.changes, 1);
        }
        else
        {
            EXPECT_GE (counts.begins, 1);
            EXPECT_EQ (counts.begins, counts.ends);
            EXPECT_GE (counts.changes, 1);
        }
        EXPECT_EQ (gestures.total(), counts) << "only the row's parameter moves";
        EXPECT_FALSE (gestures.anyOpen());
        mouse.leave();

        checkHostValueReaches (tree, *control, row);
    }
}

} // namespace limtest
