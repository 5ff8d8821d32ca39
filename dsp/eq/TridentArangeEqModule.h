#pragma once

#include "core/Module.h"
#include "core/ParamIds.h"
#include "dsp/eq/DesignCache.h"
#include "dsp/primitives/Biquad.h"
#include "dsp/primitives/ParameterHandle.h"

#include <array>
#include <tuple>

namespace kol
{

/** The Trident A-Range console equaliser: four bands of four steps (low shelf, two mid bells
    whose Q follows the step, high shelf), a small resonant bump above each shelf and six
    independent filter keys. */
class TridentArangeEqModule : public Module
{
public:
    ~TridentArangeEqModule() override = default;

    /** "eq.arange". */
    juce::String modelId() const override { return "eq.arange"; }
    /** Stores the rate, forces a redesign and resets. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    /** Clears all twenty-four sections; coefficients stay. */
    void reset() override;
    /** Runs the high-pass keys, the four bands with their bumps and the low-pass keys. */
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;
    /** False while "eq.arange.bypass" is on. */
    bool isActive() const override { return bypass.meansActive (*this); }

    /** Low shelf frequency in Hz of a step (clamped to 0..3). */
    static float lowFrequencyFor (int step) noexcept;
    /** LMF bell frequency in Hz of a step (clamped to 0..3). */
    static float lmfFrequencyFor (int step) noexcept;
    /** HMF bell frequency in Hz of a step (clamped to 0..3). */
    static float hmfFrequencyFor (int step) noexcept;
    /** High shelf frequency in Hz of a step (clamped to 0..3). */
    static float highFrequencyFor (int step) noexcept;

    /** Q of the LMF bell by LMF step. */
    static constexpr double lmfQ[4] = { 0.8, 0.95, 1.1, 1.25 };
    /** Q of the HMF bell by HMF step. */
    static constexpr double hmfQ[4] = { 1.2, 1.3, 1.4, 1.5 };

    /** IDs of the low-pass keys: 9 kHz, 12 kHz, 15 kHz. */
    static const juce::StringArray lpIds;
    /** IDs of the high-pass keys: 25 Hz, 50 Hz, 100 Hz. */
    static const juce::StringArray hpIds;

    /** Channel 0's band and bump sections, and each key filter that is on, at the prepared rate. */
    double curveMagnitude (double hz) const;

private:
    struct Settings
    {
        std::array<float, 4> gains; // low, LMF, HMF, high
        std::array<int, 4> steps;
        std::array<bool, 3> highPassKeys; // 25, 50, 100 Hz
        std::array<bool, 3> lowPassKeys; // 9, 12, 15 kHz

        auto tied() const { return std::tie (gains, steps, highPassKeys, lowPassKeys); }
        bool operator!= (const Settings& other) const { return tied() != other.tied(); }
    };

    Settings readSettings() const;
    void redesign();

    double sampleRate = 44100.0;
    eq::DesignCache<Settings> design { { { -999.0f, -999.0f, -999.0f, -999.0f }, { -1, -1, -1, -1 },
        { false, false, false }, { false, false, false } } };
    Biquad lowShelf[2], lmfBell[2], hmfBell[2], highShelf[2], lowBump[2], highBump[2];
    Biquad highPass[2][3], lowPass[2][3];

    ParameterHandle gainIds[4] { ParameterHandle { id::arLowGain }, ParameterHandle { id::arLmfGain },
        ParameterHandle { id::arHmfGain }, ParameterHandle { id::arHighGain } };
    ParameterHandle stepIds[4] { ParameterHandle { id::arLowFreq }, ParameterHandle { id::arLmfFreq },
        ParameterHandle { id::arHmfFreq }, ParameterHandle { id::arHighFreq } };
    ParameterHandle highPassKeyIds[3] { ParameterHandle { hpIds[0] }, ParameterHandle { hpIds[1] },
        ParameterHandle { hpIds[2] } };
    ParameterHandle lowPassKeyIds[3] { ParameterHandle { lpIds[0] }, ParameterHandle { lpIds[1] },
        ParameterHandle { lpIds[2] } };
    ParameterHandle bypass { id::arBypass };
};

} // namespace kol
