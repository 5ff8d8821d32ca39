#pragma once

#include "core/Module.h"
#include "core/ParamIds.h"
#include "dsp/eq/DesignCache.h"
#include "dsp/primitives/Biquad.h"
#include "dsp/primitives/ParameterHandle.h"

#include <tuple>

namespace kol
{

/** The Pultec EQP-1A passive program equaliser: low boost and attenuation on one frequency
    switch, an inductor/capacitor high-boost bell, a high attenuation shelf and the always
    present valve make-up stage with its 22 Hz subsonic high-pass. */
class PultecEqModule : public Module
{
public:
    ~PultecEqModule() override = default;

    /** "eq.pultec". */
    juce::String modelId() const override { return "eq.pultec"; }
    /** Stores the rate, forces a redesign and resets. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    /** Clears the section memories and the valve smoothing; coefficients stay. */
    void reset() override;
    /** Runs the bells, the shelf, the valve stage and the subsonic high-pass on channels 0 and 1. */
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;
    /** False while "eq.pultec.bypass" is on. */
    bool isActive() const override { return bypass.meansActive (*this); }

    /** Channel 0's four tone sections at the prepared rate (valve stage and high-pass left out). */
    double curveMagnitude (double hz) const;

private:
    struct Settings
    {
        float lowHz, highHz, highQ, attenuationHz;
        double lowBoostDb, lowAttenuationDb, highBoostDb, highAttenuationDb;

        auto tied() const
        {
            return std::tie (
                lowHz, highHz, highQ, attenuationHz, lowBoostDb, lowAttenuationDb, highBoostDb, highAttenuationDb);
        }
        bool operator!= (const Settings& other) const { return tied() != other.tied(); }
    };

    Settings readSettings() const;
    void redesign();

    double sampleRate = 44100.0;
    eq::DesignCache<Settings> design { { -1.0f, -1.0f, -1.0f, -1.0f, -1.0, -1.0, -1.0, -1.0 } };
    float valveState[2] {};
    Biquad lowBoost[2], lowAttenuation[2], highBoost[2], highAttenuation[2], subsonic[2];

    ParameterHandle highFrequencyChoice { id::pulHiFreqHz }, lowFrequencyChoice { id::pulLowFreqHz },
        lowBoostKnob { id::pulLowBoost }, lowAttenuationKnob { id::pulLowAtten }, highBoostKnob { id::pulHiBoost },
        bandwidthKnob { id::pulBandwidth }, highAttenuationKnob { id::pulHiAtten },
        attenuationChoice { id::pulAttenFreqHz }, bypass { id::pulBypass };
};

} // namespace kol
