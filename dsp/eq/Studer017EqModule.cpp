/*
 * Shapes two channels with up to three tone sections, then passes them through a saturation stage
 * and a DC blocker that stay in the chain even when the tone gains are zero. The gains serve
 * twice: they set the filter coefficients through redesign, and their sizes set the saturation
 * drive in each active block. Coefficients are rebuilt when the settings differ from the cached
 * ones or prepare has invalidated them.
 */
#include "dsp/eq/Studer017EqModule.h"

#include "dsp/eq/EqChannels.h"
#include "dsp/primitives/StepTable.h"
#include "dsp/primitives/TanhColourStage.h"

#include <cmath>

namespace kol
{

namespace
{
constexpr float presenceSteps[] = { 590.0f, 1060.0f, 1530.0f, 1870.0f, 2530.0f, 2770.0f };
} // namespace

float Studer017EqModule::presenceHz (int step) noexcept
{
    return stepValue (presenceSteps, step);
}

void Studer017EqModule::prepare (double newSampleRate, int, int)
{
    sampleRate = newSampleRate;
    design.invalidate();
    reset();
}

void Studer017EqModule::reset()
{
    for (int ch = 0; ch < 2; ++ch)
    {
        for (auto* section : { &bass[ch], &presence[ch], &treble[ch] })
            section->reset();
        dcBlocker[ch].reset();
    }
    // The pole depends on the rate, so prepare has to store the new rate before it calls reset.
    dcCoefficient = common::DcBlocker::coefficient (3.0, sampleRate);
}

Studer017EqModule::Settings Studer017EqModule::readSettings() const
{
    Settings s;
    s.bassDb = bassGain.read (*this, 0.0f);
    s.presenceDb = presenceGain.read (*this, 0.0f);
    s.trebleDb = trebleGain.read (*this, 0.0f);
    // The 6 must match the length of presenceSteps. The cache holds the resulting frequency, not
    // the step number.
    s.presenceFrequency = presenceHz (presenceStep.readChoice (*this, 6, 0));
    return s;
}

void Studer017EqModule::redesign()
{
    const Settings& s = design.cached;
    const double fs = sampleRate;
    for (int ch = 0; ch < 2; ++ch)
    {
        bass[ch].lowShelf (fs, 80.0, s.bassDb, 0.9);
        presence[ch].peaking (fs, s.presenceFrequency, 1.1, s.presenceDb);
        treble[ch].highShelf (fs, 8000.0, s.trebleDb, 0.9);
    }
}

void Studer017EqModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (!isActive())
        return;

    if (design.changed (readSettings()))
        redesign();

    const Settings& s = design.cached;
    TanhColourStage stage;
    // Boosts and cuts add up alike: +6 dB bass with −4 dB treble gives a drive amount of 10.
    stage.setDrive (std::abs (s.bassDb) + std::abs (s.presenceDb) + std::abs (s.trebleDb), 24.0f, 0.35f, 0.025f);

    const bool runBass = s.bassDb != 0.0f, runPresence = s.presenceDb != 0.0f, runTreble = s.trebleDb != 0.0f;
    const double dc = dcCoefficient;

    eq::ChannelBlock block (buffer);
    if (runBass)
        block.add (bass);
    if (runPresence)
        block.add (presence);
    if (runTreble)
        block.add (treble);
    // The saturation always runs; the blocker removes the offset its bias leaves.
    block.map ([&] (int ch, float x) { return dcBlocker[ch].process (stage.process (x), dc); });
    block.run();

    // One sum tests both blocker memories, because an infinity or NaN in either leaves it
    // non-finite. A broken tone section also clears the blocker, which has been fed from that
    // section's output.
    for (int ch = 0; ch < 2; ++ch)
        if (eq::resetIfBroken (bass[ch], presence[ch], treble[ch])
            || !std::isfinite (dcBlocker[ch].in + dcBlocker[ch].out))
            dcBlocker[ch].reset();
}

} // namespace kol
