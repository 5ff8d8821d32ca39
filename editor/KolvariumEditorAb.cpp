// The header keys' actions: A/B select and copy, and POWER.

#include "core/ParamIds.h"
#include "core/ParamMap.h"
#include "core/rack/KolvariumProcessor.h"
#include "editor/KolvariumEditor.h"

void KolvariumEditor::selectSlot (bool slotB)
{
    const bool bLive = proc.abActive.load();
    if (slotB != bLive)
    {
        // Keep what is live in the slot being left, then bring back the chosen slot's settings
        // (a slot never captured keeps the live settings).
        auto& leaving = bLive ? proc.abSlotB : proc.abSlotA;
        auto& leavingValid = bLive ? proc.abSlotBValid : proc.abSlotAValid;
        proc.captureAb (leaving, leavingValid);
        proc.abActive.exchange (slotB);
        if (slotB ? proc.abSlotBValid : proc.abSlotAValid)
            kol::state::applyParamMap (proc.apvts, slotB ? proc.abSlotB : proc.abSlotA);
    }
    syncPresetButton();
}

void KolvariumEditor::copySlot (bool aToB)
{
    const bool bLive = proc.abActive.load();
    const bool sourceLive = aToB ? !bLive : bLive;
    auto& source = aToB ? proc.abSlotA : proc.abSlotB;
    auto& sourceValid = aToB ? proc.abSlotAValid : proc.abSlotBValid;
    auto& destination = aToB ? proc.abSlotB : proc.abSlotA;
    auto& destinationValid = aToB ? proc.abSlotBValid : proc.abSlotAValid;

    if (sourceLive)
    {
        // Both slots take the live settings.
        proc.captureAb (destination, destinationValid);
        proc.captureAb (source, sourceValid);
    }
    else if (sourceValid)
    {
        // The live slot takes the other slot's settings and sounds like it.
        destination = source;
        destinationValid = true;
        kol::state::applyParamMap (proc.apvts, source);
    }

    if (aToB)
    {
        presetIdB = presetIdA;
        proc.uiPresetIdB.exchange (presetIdA);
    }
    else
    {
        presetIdA = presetIdB;
        proc.uiPresetIdA.exchange (presetIdB);
    }
    if (!sourceLive)
        syncPresetButton();
}

void KolvariumEditor::togglePower()
{
    auto* bypass = proc.apvts.getParameter (kol::id::globalBypass);
    if (bypass == nullptr)
        return;
    // One complete gesture, so hosts that record automation only inside a gesture see the switch.
    const float plain = bypass->getValue() > 0.5f ? 0.0f : 1.0f;
    bypass->beginChangeGesture();
    kol::state::setPlainNotifying (*bypass, plain);
    bypass->endChangeGesture();
}
