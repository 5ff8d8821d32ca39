// The rack window's 33 ms tick: readings, peak holds, the automatic clearing on a transport
// restart, the rack's height, the analyser, the strip, and the repaints of what moved.

#include "core/rack/KolvariumProcessor.h"
#include "editor/KolvariumEditor.h"
#include "editor/RackContent.h"

void KolvariumEditor::timerCallback()
{
    meterInL = proc.inputPeakL.load();
    meterInR = proc.inputPeakR.load();
    meterOutL = proc.outputPeakL.load();
    meterOutR = proc.outputPeakR.load();
    meterLufsM = proc.lufsMomentary.load();
    meterLufsS = proc.lufsShortTerm.load();
    meterLufsI = proc.lufsIntegrated.load();
    meterTruePeak = proc.truePeakDb.load();

    updateHolds();
    autoClear();

    if (rackContent != nullptr)
    {
        syncRackPanels();
        if (rackRequiredHeight() != rackContent->getHeight())
            resized();
    }
    if (analyzer != nullptr)
        updateAnalyzer();
    // The strip's nodes repaint themselves when what they show changed; the routing overlay
    // follows the parameters through its attachments and repaints itself on a change.
    if (signalStrip != nullptr)
        syncSignalStrip();

    repaintMovedFooterParts();
}

void KolvariumEditor::updateHolds()
{
    if (!peakHoldOn)
        return;
    holdInDb = std::max (holdInDb, kol::ui::peakLevelDb (meterInL, meterInR));
    holdOutDb = std::max (holdOutDb, kol::ui::peakLevelDb (meterOutL, meterOutR));
    holdLufsM = std::max (holdLufsM, meterLufsM);
    holdLufsS = std::max (holdLufsS, meterLufsS);
    holdLufsI = std::max (holdLufsI, meterLufsI);
    holdTruePeak = std::max (holdTruePeak, meterTruePeak);
}

void KolvariumEditor::autoClear()
{
    // The processor publishes the host's transport from its audio callback: the play head itself
    // may only be asked there.
    if (!autoClearOn || !proc.transportKnown.load())
    {
        transportWasPlaying = false;
        lastPpq = -1.0;
        return;
    }

    const bool playing = proc.playing.load();
    const double ppq = proc.transportPpq.load();
    if (!playing)
    {
        transportWasPlaying = false;
        lastPpq = ppq;
        return;
    }

    const bool jumpedBack = lastPpq > 0.0 && ppq >= 0.0 && ppq < lastPpq - 0.0001;
    if (!transportWasPlaying || jumpedBack)
    {
        resetHolds();
        proc.meterResetRequest.exchange (true);
    }
    transportWasPlaying = true;
    lastPpq = ppq;
}
