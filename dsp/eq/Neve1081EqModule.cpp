/*
 * Reads gains, steps and switches into arrays that share one slot numbering, designs four bands
 * and two cascades from them, and runs those in use on each block. The band slots 0 to 3 index the
 * gains, the steps and the sections alike, so a change to the order must be made in all of them
 * and in stepCounts. processBlock refreshes the design before it queues anything, and the low-pass
 * and polarity come after the bands.
 */
#include "dsp/eq/Neve1081EqModule.h"

#include "core/ChoiceLists.h"
#include "dsp/eq/EqChannels.h"
#include "dsp/primitives/StepTable.h"

#include <cmath>

namespace kol
{

namespace
{
/** Choices per step parameter, in the order of the step array. */
constexpr int stepCounts[] = { n81HfFreqs.count, n81HmfFreqs.count, n81LmfFreqs.count, n81LfFreqs.count,
    n81HpfFreqs.count, n81LpfFreqs.count };
} // namespace

float Neve1081EqModule::hfFreqFor (int step) noexcept
{
    return stepValue (n81HfFreqs.values, step, 1);
}
float Neve1081EqModule::hmfFreqFor (int step) noexcept
{
    return stepValue (n81HmfFreqs.values, step, 1);
}
float Neve1081EqModule::lmfFreqFor (int step) noexcept
{
    return stepValue (n81LmfFreqs.values, step, 1);
}
float Neve1081EqModule::lfFreqFor (int step) noexcept
{
    return stepValue (n81LfFreqs.values, step, 1);
}
float Neve1081EqModule::hpfFreqFor (int step) noexcept
{
    return stepValue (n81HpfFreqs.values, step, 1);
}
float Neve1081EqModule::lpfFreqFor (int step) noexcept
{
    return stepValue (n81LpfFreqs.values, step, 1);
}

void Neve1081EqModule::prepare (double newSampleRate, int, int)
{
    sampleRate = newSampleRate;
    design.invalidate();
    reset();
}

void Neve1081EqModule::reset()
{
    for (int ch = 0; ch < 2; ++ch)
    {
        for (auto& band : bands)
            band[ch].reset();
        highPass[ch].reset();
        lowPass[ch].reset();
    }
}

Neve1081EqModule::Settings Neve1081EqModule::readSettings() const
{
    Settings s;
    for (int b = 0; b < 4; ++b)
        s.gains[size_t (b)] = gainIds[b].read (*this, 0.0f);
    for (int k = 0; k < 6; ++k)
        s.steps[size_t (k)] = stepIds[k].readChoice (*this, stepCounts[k], 0);
    // Slots 0 to 3 shape the bands and slot 4 is the polarity. In steps the same number 4 means
    // the high-pass, so the slot names belong to their own arrays.
    for (int k = 0; k < 5; ++k)
        s.switches[size_t (k)] = switchIds[k].readSwitch (*this);
    return s;
}

void Neve1081EqModule::redesign()
{
    const Settings& s = design.cached;
    const double fs = sampleRate;
    const auto gain = [&s] (Slot b) { return double (s.gains[size_t (b)]); };
    // The outer bands turn into bells only for boosts: a cut is always a shelf.
    const bool hfBell = s.switches[hf] && gain (hf) > 0.0;
    // With the switch on, +4 dB gives a bell and −4 dB a shelf. Exactly 0 dB also designs a shelf,
    // but processBlock skips the band then.
    const bool lfBell = s.switches[lf] && gain (lf) > 0.0;

    for (int ch = 0; ch < 2; ++ch)
    {
        if (hfBell)
            bands[hf][ch].peaking (fs, hfFreqFor (s.steps[hf]), 1.0, gain (hf));
        else
            bands[hf][ch].highShelf (fs, hfFreqFor (s.steps[hf]), gain (hf), 1.0);

        // On the mid bands the switch doubles the Q from 1 to 2, for boosts and cuts alike.
        bands[hmf][ch].peaking (fs, hmfFreqFor (s.steps[hmf]), s.switches[hmf] ? 2.0 : 1.0, gain (hmf));
        bands[lmf][ch].peaking (fs, lmfFreqFor (s.steps[lmf]), s.switches[lmf] ? 2.0 : 1.0, gain (lmf));

        if (lfBell)
            bands[lf][ch].peaking (fs, lfFreqFor (s.steps[lf]), 1.0, gain (lf));
        else
            bands[lf][ch].lowShelf (fs, lfFreqFor (s.steps[lf]), gain (lf), 1.0);

        // Designing a cascade clears it: every redesign restarts both filters from silence.
        highPass[ch].design (3, fs, hpfFreqFor (s.steps[highPassStep]), true);
        lowPass[ch].design (3, fs, lpfFreqFor (s.steps[lowPassStep]), false);
    }
}

void Neve1081EqModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (!isActive())
        return;

    // All settings are compared as one, so a single changed value redesigns every section on both
    // channels.
    if (design.changed (readSettings()))
        redesign();

    const Settings& s = design.cached;
    const bool runHighPass = s.steps[highPassStep] > 0;
    const bool runLowPass = s.steps[lowPassStep] > 0;
    bool runBand[4];
    for (int b = 0; b < 4; ++b)
        runBand[b] = s.gains[size_t (b)] != 0.0f && s.steps[size_t (b)] > 0;

    eq::ChannelBlock block (buffer);
    if (runHighPass)
        block.add (highPass);
    // Slots count down from the top band, so this loop runs the lowest band first and the highest
    // last.
    for (int b = lf; b >= hf; --b)
        if (runBand[b])
            block.add (bands[b]);
    if (runLowPass)
        block.add (lowPass);
    // map runs the queued filters before it negates the samples, so the inversion comes last in
    // the chain.
    if (s.switches[phaseSwitch])
        block.map ([] (int, float x) { return -x; });
    block.run();

    // The check follows the filtering, when the memories show whether this block broke them. Each
    // channel is checked by itself: a NaN on the left leaves the right channel's memories alone.
    for (int ch = 0; ch < 2; ++ch)
        eq::resetIfBroken (bands[hf][ch], bands[hmf][ch], bands[lmf][ch], bands[lf][ch], highPass[ch], lowPass[ch]);
}

double Neve1081EqModule::curveMagnitude (double hz) const
{
    const Settings& s = design.cached;
    double m = 1.0;
    // Only the step decides here, not the gain as in processBlock. The polarity is left out
    // because negating a signal does not change its magnitude.
    for (int b = 0; b < 4; ++b)
        if (s.steps[size_t (b)] > 0)
            m *= bands[b][0].magnitudeAt (sampleRate, hz);
    if (s.steps[highPassStep] > 0)
        m *= highPass[0].magnitudeAt (sampleRate, hz);
    if (s.steps[lowPassStep] > 0)
        m *= lowPass[0].magnitudeAt (sampleRate, hz);
    return m;
}

} // namespace kol
