#pragma once

#include "panels/console/LedKey.h"
#include "panels/kit/La2aToggle.h"
#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NevePot.h"
#include "panels/kit/SurfaceCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <initializer_list>
#include <utility>

/** The faceplate of the Neve 2264A limiter/compressor ("limiter.neve2264."): three concentric
    pairs down its centre line (limiter threshold with limiter recovery, compressor threshold
    with compressor recovery, compressor gain with ratio), the LIM I/O, COMP I/O and LINK lamp
    keys, a BYPASS toggle, a row of six gain-reduction LEDs across the top and an activity lamp.
    Sizes in u = height / 100, horizontal positions as fractions of the width. */
class Neve2264ModulePanel : public juce::Component, public juce::Timer
{
public:
    /** Builds, binds and shows every control on the tree and starts the 50 ms poll of the gain
        reduction (dB, positive while reducing; outlives the panel). The creator sizes the panel. */
    Neve2264ModulePanel (juce::AudioProcessorValueTreeState& apvts, const std::atomic<float>& grDb);
    ~Neve2264ModulePanel() override;

    /** The plate, the scales, the legends and the lamps. */
    void paint (juce::Graphics& g) override;
    /** Places the pots, switches, keys and toggle. */
    void resized() override;
    /** The poll: a gain-reduction change above 0.05 dB is taken over and repaints the LED strip
        (and the activity lamp when it turns on or off). */
    void timerCallback() override;

    /** The strip across the top that holds the gain-reduction LEDs. */
    juce::Rectangle<int> ledStrip() const;
    /** The centre of gain-reduction LED j (0 … 5). */
    juce::Point<float> grLedCentre (int j) const;
    /** The centre of the activity lamp. */
    juce::Point<float> activityLampCentre() const;

    /** One pot's printed ring scale at height cy (design units) over the pot's travel lo … hi;
        the ring spans 330° from 12 o'clock, counter-clockwise when reversed. */
    void ringMarks (juce::Graphics& g, float cy, std::initializer_list<std::pair<float, const char*>> marks, float lo,
        float hi, bool reversed) const;
    /** One switch's position labels at height cy (design units), at the switch's own angles. */
    void innerMarks (juce::Graphics& g, float cy, const NeveBlueSwitch& sw, const char* const* labels, int count) const;

private:
    void paintPlate (juce::Graphics& g) const;
    bool activityLit() const;

    const std::atomic<float>& grDb;
    float lastGr = 0.0f;
    NevePot limThreshold;
    NevePot compThreshold;
    NevePot compGain;
    NeveBlueSwitch limRecovery;
    NeveBlueSwitch compRecovery;
    NeveBlueSwitch compRatio;
    LedKey limInKey;
    LedKey compInKey;
    LedKey linkKey;
    La2aToggle bypassToggle;
    SurfaceCache plate;
    /** Last: destroyed first, while the buttons they listen to still exist. */
    juce::OwnedArray<juce::ButtonParameterAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Neve2264ModulePanel)
};
