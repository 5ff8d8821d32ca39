/*
 * Turns the module's parameters into filter coefficients and runs the filters in use over each
 * block. processBlock hands a snapshot of the settings to design and calls redesign only when that
 * snapshot has changed or prepare has run. The cached copy then decides which sections are queued
 * on the ChannelBlock, from the high-pass up to the air bell. curveMagnitude reads the same copy,
 * so the drawn curve follows the last redesign.
 */
#include "dsp/eq/Neve1073EqModule.h"

#include "core/ChoiceLists.h"
#include "dsp/eq/EqChannels.h"
#include "dsp/primitives/PassSection.h"
#include "dsp/primitives/StepTable.h"

#include <algorithm>
#include <cmath>

namespace kol
{

namespace
{
/** Gains below this are treated as a band left flat. */
constexpr float flatDb = 0.0001f;
} // namespace

float Neve1073EqModule::lowFrequencyFor (int step) noexcept
{
    return stepValue (neqLowFreqs.values, step, 1);
}
float Neve1073EqModule::midFrequencyFor (int step) noexcept
{
    return stepValue (neqMidFreqs.values, step, 1);
}
float Neve1073EqModule::hpfFrequencyFor (int step) noexcept
{
    return stepValue (neqHpfFreqs.values, step, 1);
}

void Neve1073EqModule::prepare (double newSampleRate, int, int)
{
    sampleRate = newSampleRate;
    // The rate is not among the compared settings, so without this an unchanged set of knobs would
    // keep coefficients made for the old rate.
    design.invalidate();
    reset();
}

void Neve1073EqModule::reset()
{
    for (int ch = 0; ch < 2; ++ch)
    {
        for (auto* section : { &lowShelf[ch], &midBell[ch], &highShelf[ch], &airBell[ch], &highPass[ch] })
            section->reset();
        highPassFirstOrder[ch].reset();
    }
}

Neve1073EqModule::Settings Neve1073EqModule::readSettings() const
{
    Settings s;
    s.highDb = highGain.read (*this, 0.0f);
    s.midDb = midGain.read (*this, 0.0f);
    // Step 0 is the off position: processBlock and curveMagnitude leave the section out, although
    // redesign still designs it at the first step's frequency.
    s.midStep = midStep.readChoice (*this, neqMidFreqs.count, 0);
    s.lowDb = lowGain.read (*this, 0.0f);
    s.lowStep = lowStep.readChoice (*this, neqLowFreqs.count, 0);
    s.hpStep = hpfStep.readChoice (*this, neqHpfFreqs.count, 0);
    return s;
}

void Neve1073EqModule::redesign()
{
    const Settings& s = design.cached;
    // A low boost lifts the mid and high bands a little, also with the low band switched off.
    const double interaction = std::max (double (s.lowDb), 0.0) / 16.0;
    // The lift grows with the low boost: 8 dB gives an interaction of 0.5, so a 10 dB mid gain
    // becomes 10.25 dB. A low cut leaves the factor at 1.
    const double effectiveMidDb = s.midDb * (1.0 + 0.05 * interaction);
    const double effectiveHighDb = s.highDb * (1.0 + 0.04 * interaction);
    const double hpHz = hpfFrequencyFor (s.hpStep);

    const double fs = sampleRate;
    for (int ch = 0; ch < 2; ++ch)
    {
        lowShelf[ch].lowShelf (fs, lowFrequencyFor (s.lowStep), s.lowDb, 0.9);
        midBell[ch].peaking (fs, midFrequencyFor (s.midStep), 1.25, effectiveMidDb);
        highShelf[ch].highShelf (fs, 12000.0, effectiveHighDb, 1.0);
        // The air bell takes 16 percent of the lifted high gain, sign included: +10 dB adds a 1.6
        // dB bell, and a high cut turns it into a dip.
        airBell[ch].peaking (fs, 16000.0, 0.9, 0.16 * effectiveHighDb);
        // Resonant pole pair (Q 1.4) plus a first-order pole: an 18 dB per octave high-pass.
        designHighPass (highPass[ch], fs, hpHz, 1.4);
        highPassFirstOrder[ch].design (1, fs, hpHz, true);
    }
}

void Neve1073EqModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (!isActive())
        return;

    if (design.changed (readSettings()))
        redesign();

    const Settings& s = design.cached;
    const bool runHighPass = s.hpStep > 0;
    const bool runLow = std::abs (s.lowDb) > flatDb && s.lowStep > 0;
    const bool runMid = std::abs (s.midDb) > flatDb && s.midStep > 0;
    const bool runHigh = std::abs (s.highDb) > flatDb;

    eq::ChannelBlock block (buffer);
    if (runHighPass)
    {
        block.add (highPass);
        block.add (highPassFirstOrder);
    }
    if (runLow)
        block.add (lowShelf);
    if (runMid)
        block.add (midBell);
    if (runHigh)
    {
        block.add (highShelf);
        block.add (airBell);
    }
    block.run();

    for (int ch = 0; ch < 2; ++ch)
        eq::resetIfBroken (lowShelf[ch], midBell[ch], highShelf[ch], airBell[ch], highPass[ch], highPassFirstOrder[ch]);
}

double Neve1073EqModule::curveMagnitude (double hz) const
{
    // While the module is bypassed processBlock returns before taking new settings, so the curve
    // keeps showing the earlier ones.
    const Settings& s = design.cached;
    double m = eq::magnitudeProduct (sampleRate, hz, highShelf[0], airBell[0]);
    if (s.hpStep > 0)
        m *= eq::magnitudeProduct (sampleRate, hz, highPass[0], highPassFirstOrder[0]);
    if (s.lowStep > 0)
        m *= lowShelf[0].magnitudeAt (sampleRate, hz);
    if (s.midStep > 0)
        m *= midBell[0].magnitudeAt (sampleRate, hz);
    return m;
}

} // namespace kol
