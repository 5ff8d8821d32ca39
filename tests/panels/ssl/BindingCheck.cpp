/*
 * Works a faceplate's controls through one mouse and compares the result with the parameter tree
 * and a gesture counter. Each check sets the parameter first to see the control follow, then
 * resets the counter, so that only the gestures of the user's action are counted. The counter and
 * mouse are shared between checks, so rows run one after another.
 */
#include "BindingCheck.h"

namespace kol::test
{

BindingCheck::BindingCheck (PanelTree& t, juce::Component& p)
    : tree (t)
    , panel (p)
    , gestures (t.processor())
    , mouse (p)
{
}

juce::Point<float> BindingCheck::centreOf (const juce::Component& c) const
{
    // A component's bounds are in its parent's coordinates, so the conversion starts from the
    // parent; this also holds for a control nested deeper than the panel.
    return panel.getLocalArea (c.getParentComponent(), c.getBounds()).toFloat().getCentre();
}

void BindingCheck::knob (SslKnob& knob, const char* id, float min, float max, bool logScale, bool inverted)
{
    SCOPED_TRACE (id);
    tree.continuous (id);
    EXPECT_NEAR (knob.valueAt (0.0f), min, 1.0e-4f * std::abs (max - min));
    EXPECT_NEAR (knob.valueAt (1.0f), max, 1.0e-4f * std::abs (max - min));
    EXPECT_EQ (knob.logScale, logScale);
    EXPECT_EQ (knob.inverted, inverted);

    tree.setPlain (id, knob.valueAt (0.25f));
    // Compares with the value read back, not the one sent, as the parameter may have rounded it;
    // the limit keeps the expectation within the knob's travel.
    EXPECT_FLOAT_EQ (knob.getValue(), juce::jlimit (min, max, tree.plain (id))) << "follows the host";

    // A hundredth of the travel can be less than half the parameter's step: three wheel events,
    // each a complete gesture, move it at least one step.
    tree.setPlain (id, knob.valueAt (0.5f));
    const auto before = tree.plain (id);
    gestures.reset();
    mouse.wheelUp (centreOf (knob), 3);
    const auto seen = gestures.of (id);
    EXPECT_EQ (seen.begins, 3);
    EXPECT_EQ (seen.ends, 3);
    EXPECT_GE (seen.changes, 1);
    EXPECT_EQ (gestures.total(), seen) << "only its own parameter moves";
    EXPECT_EQ (tree.plain (id) > before, !inverted) << "wheel up turns it clockwise";
}

void BindingCheck::choice (NeveBlueSwitch& control, const char* id, const juce::StringArray& legends)
{
    SCOPED_TRACE (id);
    EXPECT_EQ (tree.choice (id).choices.size(), legends.size());
    EXPECT_EQ (control.getLabels(), legends);

    const auto last = legends.size() - 1;
    tree.setPlain (id, float (last));
    EXPECT_EQ (control.getIndex(), last) << "follows the host";
    tree.setPlain (id, 0.0f);
    EXPECT_EQ (control.getIndex(), 0);

    gestures.reset();
    const auto origin = panel.getLocalPoint (control.getParentComponent(), control.getPosition()).toFloat();
    // legendCentre is relative to the switch, so its origin in the panel is added. The switch
    // stands at 0 here, which makes the click on the last legend a real change.
    mouse.click (origin + control.legendCentre (last));
    EXPECT_FLOAT_EQ (tree.plain (id), float (last)) << "a click on a legend selects it";
    EXPECT_EQ (gestures.of (id), (GestureCounts { 1, 1, 1 }));
    EXPECT_EQ (gestures.total(), (GestureCounts { 1, 1, 1 }));
}

void BindingCheck::clickKey (juce::Button& key, const char* id)
{
    const auto before = tree.plain (id);
    gestures.reset();
    mouse.click (centreOf (key));
    EXPECT_FLOAT_EQ (tree.plain (id), before >= 0.5f ? 0.0f : 1.0f) << "a click toggles it";
    EXPECT_EQ (gestures.of (id), (GestureCounts { 1, 1, 1 }));
    EXPECT_EQ (gestures.total(), (GestureCounts { 1, 1, 1 }));
    // Puts the old value back, so later rows and tests on the same tree find the state they
    // expect.
    tree.setPlain (id, before);
    EXPECT_EQ (key.getToggleState(), before >= 0.5f) << "follows the host";
}

void BindingCheck::zone (NeveLockedZone& zone, const juce::String& tooltip)
{
    SCOPED_TRACE (tooltip);
    EXPECT_EQ (zone.getTooltip(), tooltip);
    EXPECT_TRUE (zone.isVisible());
    gestures.reset();
    const auto c = centreOf (zone);
    EXPECT_EQ (panel.getComponentAt (c.toInt()), &zone) << "the zone is on top where it lies";
    mouse.click (c);
    mouse.wheelUp (c);
    EXPECT_EQ (gestures.total(), (GestureCounts {})) << "nothing below the zone reacts";
}

} // namespace kol::test
