#pragma once

#include "core/Module.h"
#include "core/ParamIds.h"
#include "dsp/eq/DesignCache.h"
#include "dsp/primitives/Biquad.h"
#include "dsp/primitives/ParameterHandle.h"

#include <tuple>

namespace kol
{

/** The API 550A three-band equaliser: stepped bands with a proportional Q, switchable shelves
    on the outer bands, a 50 Hz / 15 kHz band-pass and a colour stage whose drive grows with
    the total amount of equalisation. */
class Api550aEqModule : public Module
{
public:
    /** The three stepped bands, in the order of `frequencyForBand`. */
    enum Band : int
    {
        lowBand = 0,
        midBand = 1,
        highBand = 2
    };

    ~Api550aEqModule() override = default;

    /** "eq.api550a". */
    juce::String modelId() const override { return "eq.api550a"; }
    /** Stores the rate, forces a redesign and resets. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    /** Clears the section memories; coefficients stay. */
    void reset() override;
    /** Runs the band-pass, the three bands and the colour stage on channels 0 and 1. */
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;
    /** False while "eq.api550a.bypass" is on. */
    bool isActive() const override { return bypass.meansActive (*this); }

    /** Gain in dB of a gain-switch position (clamped to 0..10): −12 .. +12. */
    static float gainForChoice (int choice) noexcept;
    /** Frequency in Hz of a band's switch position (clamped to 0..6). */
    static float frequencyForBand (int band, int choice) noexcept;

    /** Channel 0's bands (and the band-pass when switched in) at the prepared rate. */
    double curveMagnitude (double hz) const;

private:
    struct Settings
    {
        float lowHz, midHz, highHz, lowDb, midDb, highDb;
        bool lowShelf, highShelf, bandpass;

        auto tied() const
        {
            return std::tie (lowHz, midHz, highHz, lowDb, midDb, highDb, lowShelf, highShelf, bandpass);
        }
        bool operator!= (const Settings& other) const { return tied() != other.tied(); }
    };

    Settings readSettings() const;
    void redesign();

    double sampleRate = 44100.0;
    eq::DesignCache<Settings> design { { -1.0f, -1.0f, -1.0f, -999.0f, -999.0f, -999.0f, false, false, false } };
    Biquad low[2], mid[2], high[2], bandpassHigh[2], bandpassLow[2];

    ParameterHandle lowFrequency { id::apiLowFreqHz }, midFrequency { id::apiMidFreqHz },
        highFrequency { id::apiHighFreqHz }, lowGain { id::apiLowGain }, midGain { id::apiMidGain },
        highGain { id::apiHighGain }, lowShelfSwitch { id::apiLowShelf }, highShelfSwitch { id::apiHighShelf },
        bandpassSwitch { id::apiBandpass }, bypass { id::apiBypass };
};

} // namespace kol
