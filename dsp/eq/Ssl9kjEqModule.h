#pragma once

#include "core/ModelFactory.h"
#include "core/Module.h"
#include "core/ParamIds.h"
#include "dsp/eq/DesignCache.h"
#include "dsp/primitives/Biquad.h"
#include "dsp/primitives/ParameterHandle.h"

#include <atomic>
#include <tuple>

namespace kol
{

/** The equaliser of the SSL 9000 J channel strip: four continuously variable bands, switchable
    second-order high-pass and low-pass filters and the E-series character switch. It also
    measures its input level for the rack's meters, bypassed or not. */
class Ssl9kjEqModule : public Module, public LevelReadingSource
{
public:
    ~Ssl9kjEqModule() override = default;

    /** "eq.ssl9kj". */
    juce::String modelId() const override { return "eq.ssl9kj"; }
    /** Stores the rate, forces a redesign and resets; the input reading stays. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    /** Clears the section memories; coefficients and the input reading stay. */
    void reset() override;
    /** Measures the input, then runs high-pass, the four bands and low-pass on channels 0 and 1. */
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;
    /** False while "eq.ssl9kj.bypass" is on. */
    bool isActive() const override { return bypass.meansActive (*this); }
    /** The input reading, `inputLevelDb`. */
    const std::atomic<float>& levelReading() const override { return inputLevelDb; }

    /** Channel 0's four bands (and the filters when switched in) at the prepared rate. */
    double curveMagnitude (double hz) const;

    /** Input peak reading in dB: jumps up, falls by a tenth of the distance per block, floor −60. */
    std::atomic<float> inputLevelDb { -60.0f };

private:
    struct Settings
    {
        float hfDb, hfHz, hmfDb, hmfHz, hmfQ, lmfDb, lmfHz, lmfQ, lfDb, lfHz, hpfHz, lpfHz;
        bool hfBell, lfBell, filtersIn, eSeries;

        auto tied() const
        {
            return std::tie (hfDb, hfHz, hmfDb, hmfHz, hmfQ, lmfDb, lmfHz, lmfQ, lfDb, lfHz, hpfHz, lpfHz, hfBell,
                lfBell, filtersIn, eSeries);
        }
        bool operator!= (const Settings& other) const { return tied() != other.tied(); }
    };

    void updateInputReading (const juce::AudioBuffer<float>& buffer) noexcept;
    Settings readSettings() const;
    void redesign();

    double sampleRate = 44100.0;
    eq::DesignCache<Settings> design { { -999.0f, -999.0f, -999.0f, -999.0f, -999.0f, -999.0f, -999.0f, -999.0f,
        -999.0f, -999.0f, -999.0f, -999.0f, false, false, false, false } };
    Biquad hf[2], hmf[2], lmf[2], lf[2], highPass[2], lowPass[2];

    ParameterHandle hfGain { id::j9HfGain }, hfFrequency { id::j9HfFreq }, hfBellSwitch { id::j9HfBell },
        hmfGain { id::j9HmfGain }, hmfFrequency { id::j9HmfFreq }, hmfQ { id::j9HmfQ }, lmfGain { id::j9LmfGain },
        lmfFrequency { id::j9LmfFreq }, lmfQ { id::j9LmfQ }, lfGain { id::j9LfGain }, lfFrequency { id::j9LfFreq },
        lfBellSwitch { id::j9LfBell }, hpfFrequency { id::j9HpfHz }, lpfFrequency { id::j9LpfHz },
        filtersInSwitch { id::j9FiltersIn }, eSeriesSwitch { id::j9ESeries }, bypass { id::j9Bypass };
};

} // namespace kol
