#pragma once

#include "core/Module.h"
#include "core/ParamIds.h"
#include "dsp/eq/DesignCache.h"
#include "dsp/primitives/Biquad.h"
#include "dsp/primitives/ButterworthCascade.h"
#include "dsp/primitives/ParameterHandle.h"

#include <tuple>

namespace kol
{

/** The equaliser of the Neve 1073: a resonant third-order high-pass, a stepped low shelf, a
    stepped mid bell, the fixed 12 kHz high shelf with its 16 kHz air bell, and the interaction
    by which a low boost lifts the mid and high bands. */
class Neve1073EqModule : public Module
{
public:
    ~Neve1073EqModule() override = default;

    /** "eq.neve1073". */
    juce::String modelId() const override { return "eq.neve1073"; }
    /** Stores the rate, forces a redesign and resets. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    /** Clears every section and both high-pass cascades; coefficients stay. */
    void reset() override;
    /** Runs high-pass, low shelf, mid bell, high shelf and air bell on channels 0 and 1. */
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;
    /** False while "eq.neve1073.bypass" is on. */
    bool isActive() const override { return bypass.meansActive (*this); }

    /** Low shelf frequency in Hz of a step (clamped to 1..4; "OFF" designs as the first step). */
    static float lowFrequencyFor (int step) noexcept;
    /** Mid bell frequency in Hz of a step (clamped to 1..6). */
    static float midFrequencyFor (int step) noexcept;
    /** High-pass frequency in Hz of a step (clamped to 1..4). */
    static float hpfFrequencyFor (int step) noexcept;

    /** Channel 0's sections in use at the prepared rate (high shelf and air bell always). */
    double curveMagnitude (double hz) const;

private:
    struct Settings
    {
        float highDb, midDb;
        int midStep;
        float lowDb;
        int lowStep, hpStep;

        auto tied() const { return std::tie (highDb, midDb, midStep, lowDb, lowStep, hpStep); }
        bool operator!= (const Settings& other) const { return tied() != other.tied(); }
    };

    Settings readSettings() const;
    void redesign();

    double sampleRate = 44100.0;
    eq::DesignCache<Settings> design { { -999.0f, -999.0f, -1, -999.0f, -1, -1 } };
    Biquad lowShelf[2], midBell[2], highShelf[2], airBell[2], highPass[2];
    detail::ButterworthCascade highPassFirstOrder[2];

    ParameterHandle highGain { id::neqHighGain }, midGain { id::neqMidGain }, midStep { id::neqMidFreq },
        lowGain { id::neqLowGain }, lowStep { id::neqLowFreq }, hpfStep { id::neqHpfHz }, bypass { id::neqBypass };
};

} // namespace kol
