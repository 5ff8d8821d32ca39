#pragma once

#include "panels/kit/Neve1081FilterDual.h"
#include "panels/kit/NeveEqButton.h"
#include "panels/kit/NeveEqDualControl.h"
#include "panels/kit/NeveLockedZone.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The faceplate of the Neve 1081 four-band EQ with its high- and low-pass filters: a tall
    dark-slate strip with four concentric band controls (HF, HMF, LMF, LF), the concentric filter
    control, six white keys and painted decoration (a mic/line gain switch, screws, EQ symbols,
    unit legends, the "1081" badge). Locked, only the filter control is live: the bands and keys
    are disabled under translucent slate overlays with padlocks, and two zones say where the EQ
    is chosen. The mode is fixed for the panel's life; the caller sets the bounds. */
class Neve1081ModulePanel : public juce::Component
{
public:
    /** The size the solo plug-in's window opens at (its aspect, width / height, is 0.2). */
    static constexpr int openingWidth = 300;
    /** The height of the solo window at its opening size. */
    static constexpr int openingHeight = 1500;

    /** Builds the controls, keys and zones bound to the tree; locked leaves only the filter live. */
    Neve1081ModulePanel (juce::AudioProcessorValueTreeState& tree, bool locked);
    ~Neve1081ModulePanel() override;

    /** The integer cell of the 2 × 2 key block at column col and row row (0 or 1). */
    juce::Rectangle<int> blockKey (int col, int row) const;

    /** The plate with its decoration (cached per size). */
    void paint (juce::Graphics& g) override;
    /** Locked: the slate overlays with their padlocks over the bands and the key block. */
    void paintOverChildren (juce::Graphics& g) override;
    /** Lays out the strips, keys and zones from u = height / 100. */
    void resized() override;

private:
    void paintPlate (juce::Graphics& g) const;

    const bool locked;
    NeveEqDualControl hfBand;
    NeveEqDualControl hmfBand;
    NeveEqDualControl lmfBand;
    NeveEqDualControl lfBand;
    Neve1081FilterDual filter;
    NeveEqButton hfPeakKey { "PEAK", false };
    NeveEqButton hmfHiQKey { "HI-Q", false };
    NeveEqButton lmfHiQKey { "HI-Q", false };
    NeveEqButton lfPeakKey { "PEAK", false };
    NeveEqButton phaseKey { "PH", false };
    NeveEqButton eqKey { "EQ", true };
    juce::OwnedArray<juce::ButtonParameterAttachment> keyAttachments;
    NeveLockedZone micLineZone { "Mic/Line-Schalter: Preamp im PREAMP-Slot waehlen." };
    NeveLockedZone soloZone { "SOLO: nicht modelliert (dekorativ)." };
    NeveLockedZone blankKeyZone { {} };
    NeveLockedZone bandZone { "1081-EQ-Sektion: im EQ-Slot das Modell \"Neve 1081\" waehlen." };
    NeveLockedZone keyZone { "1081-Tasten: im EQ-Slot das Modell \"Neve 1081\" waehlen." };
    SurfaceCache plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Neve1081ModulePanel)
};
