/*
 * Runs a three-band equaliser with stepped gains and frequencies, an optional band-pass and a tanh
 * colour stage that depends on the gains. processBlock reads the controls, redesigns the filters
 * when the settings differ from the cached ones, then builds a chain from the stages in use and
 * runs it over the buffer. prepare discards the cached design, so the next active block designs
 * for the new rate. curveMagnitude reads the same cached settings and filters.
 */
#include "dsp/eq/Api550aEqModule.h"

#include "core/ChoiceLists.h"
#include "dsp/eq/EqChannels.h"
#include "dsp/primitives/PassSection.h"
#include "dsp/primitives/StepTable.h"
#include "dsp/primitives/TanhColourStage.h"

#include <cmath>

namespace kol
{

namespace
{
constexpr double butterworthQ = 0.70710678;

/** The proportional Q: the bell narrows as its gain grows. */
double proportionalQ (float gainDb)
{
    // A gain of 0 dB gives 0.5 and 6 dB gives 1.22; a cut is as narrow as a boost of the same
    // size.
    return 0.5 + 0.12 * std::abs (double (gainDb));
}
} // namespace

float Api550aEqModule::gainForChoice (int choice) noexcept
{
    return stepValue (apiGainSteps.values, choice);
}

float Api550aEqModule::frequencyForBand (int band, int choice) noexcept
{
    // Values below the low band also use its table, and those past the mid band use the high one,
    // so no band number is left without a frequency.
    if (band <= lowBand)
        return stepValue (apiLowFreqs.values, choice);
    if (band == midBand)
        return stepValue (apiMidFreqs.values, choice);
    return stepValue (apiHighFreqs.values, choice);
}

void Api550aEqModule::prepare (double newSampleRate, int, int)
{
    sampleRate = newSampleRate;
    design.invalidate();
    reset();
}

void Api550aEqModule::reset()
{
    for (int ch = 0; ch < 2; ++ch)
        for (auto* section : { &low[ch], &mid[ch], &high[ch], &bandpassHigh[ch], &bandpassLow[ch] })
            section->reset();
}

Api550aEqModule::Settings Api550aEqModule::readSettings() const
{
    Settings s;
    s.lowHz = frequencyForBand (lowBand, lowFrequency.readChoice (*this, apiLowFreqs.count, 3));
    s.midHz = frequencyForBand (midBand, midFrequency.readChoice (*this, apiMidFreqs.count, 3));
    s.highHz = frequencyForBand (highBand, highFrequency.readChoice (*this, apiHighFreqs.count, 3));
    s.lowDb = gainForChoice (lowGain.readChoice (*this, apiGainSteps.count, 5));
    s.midDb = gainForChoice (midGain.readChoice (*this, apiGainSteps.count, 5));
    s.highDb = gainForChoice (highGain.readChoice (*this, apiGainSteps.count, 5));
    s.lowShelf = lowShelfSwitch.readSwitch (*this);
    s.highShelf = highShelfSwitch.readSwitch (*this);
    s.bandpass = bandpassSwitch.readSwitch (*this);
    return s;
}

// Both channels get identical coefficients, which lets curveMagnitude read channel 0 alone. The
// band-pass is designed even while switched off.
void Api550aEqModule::redesign()
{
    const Settings& s = design.cached;
    const double fs = sampleRate;
    for (int ch = 0; ch < 2; ++ch)
    {
        if (s.lowShelf)
            low[ch].lowShelf (fs, s.lowHz, s.lowDb, 1.0);
        else
            low[ch].peaking (fs, s.lowHz, proportionalQ (s.lowDb), s.lowDb);

        mid[ch].peaking (fs, s.midHz, proportionalQ (s.midDb), s.midDb);

        if (s.highShelf)
            high[ch].highShelf (fs, s.highHz, s.highDb, 1.0);
        else
            high[ch].peaking (fs, s.highHz, proportionalQ (s.highDb), s.highDb);

        designHighPass (bandpassHigh[ch], fs, 50.0, butterworthQ);
        designLowPass (bandpassLow[ch], fs, 15000.0, butterworthQ);
    }
}

void Api550aEqModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (!isActive())
        return;

    if (design.changed (readSettings()))
        redesign();

    const Settings& s = design.cached;
    // Magnitudes are summed so that cuts count like boosts: +6 and -6 dB give 12, not 0. With the
    // three gains at 0 the colour stage is left out.
    const float totalDb = std::abs (s.lowDb) + std::abs (s.midDb) + std::abs (s.highDb);
    const bool colour = totalDb > 0.0f;
    TanhColourStage stage;
    if (colour)
        stage.setDrive (totalDb, 36.0f, 0.4f, 0.03f);

    const bool runBandpass = s.bandpass;
    // Exact comparison works because the gains are taken from a step table, not computed.
    const bool runLow = s.lowDb != 0.0f, runMid = s.midDb != 0.0f, runHigh = s.highDb != 0.0f;

    eq::ChannelBlock block (buffer);
    if (runBandpass)
    {
        block.add (bandpassHigh);
        block.add (bandpassLow);
    }
    if (runLow)
        block.add (low);
    if (runMid)
        block.add (mid);
    if (runHigh)
        block.add (high);
    // Added last, so the tanh stage shapes the already equalised signal; being nonlinear, it would
    // sound different elsewhere in the chain.
    if (colour)
        block.map ([&stage] (int, float x) { return stage.process (x); });
    block.run();

    // Covers the five filters of a channel, including those left out of this block's chain.
    for (int ch = 0; ch < 2; ++ch)
        eq::resetIfBroken (low[ch], mid[ch], high[ch], bandpassHigh[ch], bandpassLow[ch]);
}

// Linear magnitude of the filters as last designed, so a control change shows here only after
// processBlock has picked it up. The colour stage is not included.
double Api550aEqModule::curveMagnitude (double hz) const
{
    const Settings& s = design.cached;
    const double bands = eq::magnitudeProduct (sampleRate, hz, low[0], mid[0], high[0]);
    return s.bandpass ? bands * eq::magnitudeProduct (sampleRate, hz, bandpassHigh[0], bandpassLow[0]) : bands;
}

} // namespace kol
