// The header keys' actions: A/B select and copy, the preset button's text per live slot, a round
// trip of the A/B state through the plug-in state, and POWER on "global.bypass".

#include "RackWindowFixture.h"
#include "core/ParamIds.h"
#include "harness/Harness.h"
#include "presets/RackPresets.h"

#include <gtest/gtest.h>

namespace
{

const juce::String trim = kol::id::inputTrim;
const juce::String lowBoost = kol::id::pulLowBoost;

/** Clicks a key of the window with the mouse. */
void click (kol::test::Mouse& mouse, KolvariumEditor& editor, juce::Component& key)
{
    mouse.click (editor.getLocalPoint (&key, key.getLocalBounds().getCentre()).toFloat());
}

juce::String masterName (int id)
{
    return kol::presets::masters()[size_t (id - 2)].name;
}

TEST (RackWindowAb, SelectingASlotKeepsTheOneLeftAndRestoresTheOneChosen)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    auto& rack = *window.rack;
    kol::test::Mouse mouse (e);
    window.set (trim, 2.0f);

    // Fresh state, A live: B keeps A's settings and changes nothing.
    click (mouse, e, *e.keyB);
    EXPECT_TRUE (rack.abActive.load());
    EXPECT_TRUE (rack.abSlotAValid);
    EXPECT_FALSE (rack.abSlotBValid);
    EXPECT_FLOAT_EQ (rack.abSlotA.at (trim), 2.0f);
    EXPECT_FLOAT_EQ (window.plain (trim), 2.0f);
    EXPECT_TRUE (e.keyB->lit());
    EXPECT_FALSE (e.keyA->lit());
    EXPECT_FALSE (e.keyB->getToggleState()) << "a key never toggles itself";

    window.set (trim, -4.0f);
    window.set (lowBoost, 6.0f);
    click (mouse, e, *e.keyA);
    EXPECT_FALSE (rack.abActive.load());
    EXPECT_FLOAT_EQ (rack.abSlotB.at (trim), -4.0f);
    EXPECT_FLOAT_EQ (window.plain (trim), 2.0f);
    EXPECT_FLOAT_EQ (window.plain (lowBoost), 0.0f);

    click (mouse, e, *e.keyB);
    EXPECT_FLOAT_EQ (window.plain (trim), -4.0f);
    EXPECT_FLOAT_EQ (window.plain (lowBoost), 6.0f);

    // The live slot's key: nothing is captured or applied.
    window.set (trim, 1.0f);
    const auto slotA = rack.abSlotA;
    click (mouse, e, *e.keyB);
    EXPECT_TRUE (rack.abActive.load());
    EXPECT_FLOAT_EQ (window.plain (trim), 1.0f);
    EXPECT_EQ (rack.abSlotA, slotA);
    EXPECT_FLOAT_EQ (rack.abSlotB.at (trim), -4.0f);
}

TEST (RackWindowAb, CopyingFromTheLiveSlotFillsBothSlotsAndHandsOverThePresetId)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    auto& rack = *window.rack;
    e.presetIdA = 2;
    e.presetIdB = 5;
    e.syncPresetButton();
    window.set (trim, 3.0f);

    e.copySlot (true); // A>B with A live
    EXPECT_TRUE (rack.abSlotAValid && rack.abSlotBValid);
    EXPECT_FLOAT_EQ (rack.abSlotA.at (trim), 3.0f);
    EXPECT_FLOAT_EQ (rack.abSlotB.at (trim), 3.0f);
    EXPECT_EQ (e.presetIdB, 2);
    EXPECT_EQ (rack.uiPresetIdB.load(), 2);
    EXPECT_EQ (e.presetButton.getButtonText(), masterName (2)) << "A's text stays";

    e.selectSlot (true);
    EXPECT_EQ (e.presetButton.getButtonText(), masterName (2));
    EXPECT_FLOAT_EQ (window.plain (trim), 3.0f);

    // B>A with B live, mirrored.
    window.set (trim, -1.0f);
    e.presetIdB = 7;
    e.copySlot (false);
    EXPECT_FLOAT_EQ (rack.abSlotA.at (trim), -1.0f);
    EXPECT_FLOAT_EQ (rack.abSlotB.at (trim), -1.0f);
    EXPECT_EQ (e.presetIdA, 7);
    EXPECT_EQ (rack.uiPresetIdA.load(), 7);
}

TEST (RackWindowAb, CopyingIntoTheLiveSlotAppliesTheOtherSlotOnlyWhenItWasCaptured)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    auto& rack = *window.rack;
    kol::test::GestureCounter gestures (rack);

    // B live, A never captured (as after a project saved that way): A>B changes no parameter but
    // still gives B the preset id of A, and the button shows it.
    rack.abActive.store (true);
    e.presetIdA = 3;
    e.presetIdB = 1;
    window.set (trim, 5.0f);
    gestures.reset();
    e.copySlot (true);
    EXPECT_EQ (gestures.total().changes, 0);
    EXPECT_FLOAT_EQ (window.plain (trim), 5.0f);
    EXPECT_FALSE (rack.abSlotBValid);
    EXPECT_EQ (e.presetIdB, 3);
    EXPECT_EQ (rack.uiPresetIdB.load(), 3);
    EXPECT_EQ (e.presetButton.getButtonText(), masterName (3));

    // A captured: B>A with A live copies B into A and makes it sound.
    e.selectSlot (false); // captures B (trim 5), A was never captured: settings stay
    EXPECT_FLOAT_EQ (window.plain (trim), 5.0f);
    window.set (trim, -2.0f);
    e.copySlot (false); // B>A, A live: A takes B
    EXPECT_FLOAT_EQ (window.plain (trim), 5.0f);
    EXPECT_TRUE (rack.abSlotAValid);
    EXPECT_FLOAT_EQ (rack.abSlotA.at (trim), 5.0f);
    EXPECT_EQ (e.presetIdA, e.presetIdB);
}

TEST (RackWindowAb, PresetButtonShowsTheLiveSlotsFactoryMaster)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    const int masters = int (kol::presets::masters().size());
    ASSERT_EQ (int (e.masterPresetIds.size()), masters);
    EXPECT_EQ (e.masterPresetIds.front(), 2);
    EXPECT_EQ (e.masterPresetIds.back(), masters + 1);

    EXPECT_EQ (e.presetButton.getButtonText(), " -  master preset  - ");
    e.presetIdB = masters + 1;
    e.selectSlot (true);
    EXPECT_EQ (e.presetButton.getButtonText(), masterName (masters + 1));
    e.presetIdA = masters + 2; // not a factory master
    e.selectSlot (false);
    EXPECT_EQ (e.presetButton.getButtonText(), " -  master preset  - ");
    EXPECT_EQ (e.presetIdA, masters + 2);
    EXPECT_EQ (e.presetIdB, masters + 1);
}

TEST (RackWindowAb, SlotsPresetIdsAndTargetSurviveSavingAndAReopenedWindow)
{
    juce::MemoryBlock saved;
    {
        kol::test::RackWindow window;
        auto& e = *window.editor;
        window.set (trim, 2.5f);
        e.selectSlot (true);
        window.set (trim, -3.5f);
        e.copySlot (false); // B>A while B live: both slots -3.5, A gets B's id
        window.rack->uiPresetIdB.store (6);
        e.targetBox.setSelectedId (11, juce::sendNotificationSync);
        e.chooseLedStyle (2);
        window.rack->getStateInformation (saved);
    }

    kol::test::RackWindow window;
    window.rack->setStateInformation (saved.getData(), int (saved.getSize()));
    window.reopen();
    auto& e = *window.editor;
    EXPECT_TRUE (e.keyB->lit());
    EXPECT_EQ (e.presetIdB, 6);
    EXPECT_EQ (e.presetButton.getButtonText(), masterName (6));
    EXPECT_EQ (e.targetIndex, 10);
    EXPECT_EQ (e.targetBox.getSelectedId(), 11);
    EXPECT_EQ (window.rack->uiLedStyle.load(), 1);
    EXPECT_FLOAT_EQ (window.plain (trim), -3.5f);

    window.set (trim, 0.0f);
    e.selectSlot (false);
    EXPECT_FLOAT_EQ (window.plain (trim), -3.5f) << "slot A came back from the saved state";
    EXPECT_EQ (e.presetButton.getButtonText(), " -  master preset  - ") << "A's id is 1 (B's was 1 when copied)";
}

TEST (RackWindowPower, OneCompleteGestureAndTheLedFollowsTheParameter)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    kol::test::GestureCounter gestures (*window.rack);
    kol::test::Mouse mouse (e);
    const juce::String bypass = kol::id::globalBypass;
    ASSERT_TRUE (e.keyPower->lit());

    click (mouse, e, *e.keyPower);
    EXPECT_FLOAT_EQ (window.plain (bypass), 1.0f);
    EXPECT_EQ (gestures.of (bypass), (kol::test::GestureCounts { 1, 1, 1 }));
    EXPECT_EQ (gestures.total(), (kol::test::GestureCounts { 1, 1, 1 }));
    EXPECT_FALSE (e.keyPower->lit());
    EXPECT_FALSE (e.keyPower->getToggleState());

    click (mouse, e, *e.keyPower);
    EXPECT_FLOAT_EQ (window.plain (bypass), 0.0f);
    EXPECT_EQ (gestures.of (bypass), (kol::test::GestureCounts { 2, 2, 2 }));
    EXPECT_TRUE (e.keyPower->lit());
}

TEST (RackWindowPower, KeysRepaintWhenTheirLitStateChangesAndOnlyThen)
{
    kol::test::RackWindow window;
    auto& e = *window.editor;
    e.setVisible (true);
    kol::test::snapshot (e); // every key has painted what it shows
    kol::test::RepaintProbe probe (e);

    for (auto* key :
        { e.keyA.get(), e.keyB.get(), e.keyAtoB.get(), e.keyBtoA.get(), e.keyPower.get(), e.keyPath.get() })
        kol::test::tick (*key);
    EXPECT_TRUE (probe.nothingRepainted());

    // Host automation and a restored B slot show without a click.
    window.set (kol::id::globalBypass, 1.0f);
    window.rack->abActive.store (true);
    for (auto* key : { e.keyA.get(), e.keyB.get(), e.keyPower.get(), e.keyPath.get() })
        kol::test::tick (*key);
    EXPECT_EQ (
        probe.unionArea(), e.keyA->getBounds().getUnion (e.keyB->getBounds()).getUnion (e.keyPower->getBounds()));
}

} // namespace
