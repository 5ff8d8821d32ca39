#pragma once

#include "core/Module.h"
#include "core/ParamIds.h"
#include "dsp/eq/DesignCache.h"
#include "dsp/primitives/Biquad.h"
#include "dsp/primitives/ModuleCommon.h"
#include "dsp/primitives/ParameterHandle.h"

#include <tuple>

namespace kol
{

/** The input equaliser of the Studer 017 console: an 80 Hz bass shelf, a stepped presence bell
    and an 8 kHz treble shelf in 2 dB steps, then an always-present soft saturation whose drive
    grows with the equalisation, and a 3 Hz DC blocker. */
class Studer017EqModule : public Module
{
public:
    ~Studer017EqModule() override = default;

    /** "eq.studer017". */
    juce::String modelId() const override { return "eq.studer017"; }
    /** Stores the rate, forces a redesign and resets. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    /** Clears sections and DC memories and sets the DC pole for the stored rate. */
    void reset() override;
    /** Runs the three bands, the saturation and the DC blocker on channels 0 and 1. */
    void processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;
    /** False while "eq.studer017.bypass" is on. */
    bool isActive() const override { return bypass.meansActive (*this); }

    /** Presence bell frequency in Hz of a step (clamped to 0..5). */
    static float presenceHz (int step) noexcept;

private:
    struct Settings
    {
        float bassDb, presenceDb, trebleDb, presenceFrequency;

        auto tied() const { return std::tie (bassDb, presenceDb, trebleDb, presenceFrequency); }
        bool operator!= (const Settings& other) const { return tied() != other.tied(); }
    };

    Settings readSettings() const;
    void redesign();

    double sampleRate = 44100.0;
    eq::DesignCache<Settings> design { { 0.0f, 0.0f, 0.0f, -1.0f } };
    Biquad bass[2], presence[2], treble[2];
    double dcCoefficient = 0.999;
    common::DcBlocker dcBlocker[2];

    ParameterHandle bassGain { id::s017Bass }, presenceGain { id::s017Presence }, presenceStep { id::s017PresenceFreq },
        trebleGain { id::s017Treble }, bypass { id::s017Bypass };
};

} // namespace kol
