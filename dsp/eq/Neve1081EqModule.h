#pragma once

#include "core/Module.h"
#include "core/ParamIds.h"
#include "dsp/eq/DesignCache.h"
#include "dsp/primitives/Biquad.h"
#include "dsp/primitives/ButterworthCascade.h"
#include "dsp/primitives/ParameterHandle.h"

#include <array>
#include <tuple>

namespace kol
{

/** The Neve 1081 four-band console equaliser: stepped outer bands that are shelves or (for
    boosts) bells, two stepped mid bells with a high-Q switch, stepped third-order high-pass and
    low-pass filters and a polarity switch. */
class Neve1081EqModule : public Module
{
public:
    ~Neve1081EqModule() override = default;

    /** "eq.neve1081". */
    juce::String modelId() const override { return "eq.neve1081"; }
    /** Stores the rate, forces a redesign and resets. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    /** Clears the band sections and all four cascades; coefficients stay. */
    void reset() override;
    /** Runs high-pass, the four bands, low-pass and polarity on channels 0 and 1. */
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;
    /** False while "eq.neve1081.bypass" is on. */
    bool isActive() const override { return bypass.meansActive (*this); }

    /** HF band frequency in Hz of a step (clamped to 1..6; "OFF" designs as the first step). */
    static float hfFreqFor (int step) noexcept;
    /** HMF band frequency in Hz of a step (clamped to 1..10). */
    static float hmfFreqFor (int step) noexcept;
    /** LMF band frequency in Hz of a step (clamped to 1..10). */
    static float lmfFreqFor (int step) noexcept;
    /** LF band frequency in Hz of a step (clamped to 1..7). */
    static float lfFreqFor (int step) noexcept;
    /** High-pass corner in Hz of a step (clamped to 1..5). */
    static float hpfFreqFor (int step) noexcept;
    /** Low-pass corner in Hz of a step (clamped to 1..6). */
    static float lpfFreqFor (int step) noexcept;

    /** Channel 0's bands and filters whose step is in, at the prepared rate. */
    double curveMagnitude (double hz) const;

private:
    /** Positions in the gain, step and switch arrays. */
    enum Slot
    {
        hf = 0,
        hmf = 1,
        lmf = 2,
        lf = 3,
        highPassStep = 4,
        lowPassStep = 5,
        phaseSwitch = 4
    };

    struct Settings
    {
        std::array<float, 4> gains;
        std::array<int, 6> steps;
        std::array<bool, 5> switches; // HF peak, HMF high Q, LMF high Q, LF peak, phase

        auto tied() const { return std::tie (gains, steps, switches); }
        bool operator!= (const Settings& other) const { return tied() != other.tied(); }
    };

    Settings readSettings() const;
    void redesign();

    double sampleRate = 44100.0;
    eq::DesignCache<Settings> design { { { -999.0f, -999.0f, -999.0f, -999.0f }, { -1, -1, -1, -1, -1, -1 },
        { false, false, false, false, false } } };
    Biquad bands[4][2];
    detail::ButterworthCascade highPass[2], lowPass[2];

    ParameterHandle gainIds[4] { ParameterHandle { id::n81HfGain }, ParameterHandle { id::n81HmfGain },
        ParameterHandle { id::n81LmfGain }, ParameterHandle { id::n81LfGain } };
    ParameterHandle stepIds[6] { ParameterHandle { id::n81HfFreq }, ParameterHandle { id::n81HmfFreq },
        ParameterHandle { id::n81LmfFreq }, ParameterHandle { id::n81LfFreq }, ParameterHandle { id::n81HpHz },
        ParameterHandle { id::n81LpKhz } };
    ParameterHandle switchIds[5] { ParameterHandle { id::n81HfPeak }, ParameterHandle { id::n81HmfHiQ },
        ParameterHandle { id::n81LmfHiQ }, ParameterHandle { id::n81LfPeak }, ParameterHandle { id::n81Phase } };
    ParameterHandle bypass { id::n81Bypass };
};

} // namespace kol
