/*
 * Takes a peak reading of the input, then filters channels 0 and 1 through a chain of biquads
 * whose coefficients are recomputed when the settings change. processBlock gathers the tone
 * controls into a Settings value, compares it with the cached one and calls redesign on a
 * difference; redesign and curveMagnitude both work from the cached copy. prepare must run on a
 * rate change, because the coefficients depend on the rate while Settings does not contain it.
 */
#include "dsp/eq/Ssl9kjEqModule.h"

#include "dsp/eq/EqChannels.h"
#include "dsp/primitives/BlockMath.h"
#include "dsp/primitives/PassSection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kol
{

namespace
{
// About 1/√2, the Butterworth value: a second-order pass filter stays maximally flat and is 3 dB
// down at its corner.
constexpr double filterQ = 0.7071;

/** E-series mid bells narrow as their gain grows, by at most six times. */
double eSeriesQ (double q, double gainDb)
{
    // Cuts narrow a bell as much as boosts, since the gain's sign is dropped. At 6 dB the gain
    // ratio is about 2, so the factor is 1.5 and a Q of 2.5 becomes about 3.74; the cap is reached
    // near 20.8 dB.
    return q * std::min (1.0 + 0.5 * (std::pow (10.0, std::abs (gainDb) / 20.0) - 1.0), 6.0);
}

} // namespace

void Ssl9kjEqModule::prepare (double newSampleRate, int, int)
{
    sampleRate = newSampleRate;
    // The settings may be unchanged at the new rate, so comparing them alone would keep
    // coefficients made for the old one.
    design.invalidate();
    reset();
}

void Ssl9kjEqModule::reset()
{
    for (int ch = 0; ch < 2; ++ch)
        for (auto* section : { &hf[ch], &hmf[ch], &lmf[ch], &lf[ch], &highPass[ch], &lowPass[ch] })
            section->reset();
}

void Ssl9kjEqModule::updateInputReading (const juce::AudioBuffer<float>& buffer) noexcept
{
    float peak = 0.0f;
    if (buffer.getNumChannels() > 0 && !buffer.hasBeenCleared())
    {
        const int channels = std::min (2, buffer.getNumChannels());
        for (int ch = 0; ch < channels; ++ch)
            peak = std::max (peak, blockmath::finitePeak (buffer.getReadPointer (ch), buffer.getNumSamples()));
    }

    // The small offset keeps the logarithm finite for silence: a peak of 0 gives −120 dB, which
    // the floor lifts to −60.
    const float level = std::max (-60.0f, 20.0f * std::log10 (peak + 0.000001f));
    const float reading = inputLevelDb.load (std::memory_order_relaxed);
    // From a reading of 0 dB, silent blocks give −6, then −11.4 dB. The fall is counted in blocks,
    // so shorter blocks make it faster in time.
    inputLevelDb.exchange (level > reading ? level : 0.9f * reading + 0.1f * level);
}

Ssl9kjEqModule::Settings Ssl9kjEqModule::readSettings() const
{
    Settings s;
    s.hfDb = hfGain.read (*this, 0.0f);
    s.hfHz = hfFrequency.read (*this, 8000.0f);
    s.hfBell = hfBellSwitch.readSwitch (*this);
    s.hmfDb = hmfGain.read (*this, 0.0f);
    s.hmfHz = hmfFrequency.read (*this, 3000.0f);
    s.hmfQ = hmfQ.read (*this, 2.5f);
    s.lmfDb = lmfGain.read (*this, 0.0f);
    s.lmfHz = lmfFrequency.read (*this, 350.0f);
    s.lmfQ = lmfQ.read (*this, 2.5f);
    s.lfDb = lfGain.read (*this, 0.0f);
    s.lfHz = lfFrequency.read (*this, 120.0f);
    s.lfBell = lfBellSwitch.readSwitch (*this);
    s.hpfHz = hpfFrequency.read (*this, 80.0f);
    s.lpfHz = lpfFrequency.read (*this, 18000.0f);
    s.filtersIn = filtersInSwitch.readSwitch (*this);
    s.eSeries = eSeriesSwitch.readSwitch (*this);
    return s;
}

void Ssl9kjEqModule::redesign()
{
    const Settings& s = design.cached;
    const double fs = sampleRate;
    const double hfSlope = s.eSeries ? 0.6 : 1.0;
    const double hmfQNow = s.eSeries ? eSeriesQ (s.hmfQ, s.hmfDb) : double (s.hmfQ);
    const double lmfQNow = s.eSeries ? eSeriesQ (s.lmfQ, s.lmfDb) : double (s.lmfQ);
    // The console's low-pass never comes closer to Nyquist than 0.45 of the rate.
    const double lowPassHz = std::min (s.lpfHz, float (0.45 * fs));

    for (int ch = 0; ch < 2; ++ch)
    {
        if (s.hfBell)
            hf[ch].peaking (fs, s.hfHz, 1.0, s.hfDb);
        else
            hf[ch].highShelf (fs, s.hfHz, s.hfDb, hfSlope);

        hmf[ch].peaking (fs, s.hmfHz, hmfQNow, s.hmfDb);
        lmf[ch].peaking (fs, s.lmfHz, lmfQNow, s.lmfDb);

        if (s.lfBell)
            lf[ch].peaking (fs, s.lfHz, 1.0, s.lfDb);
        else
            lf[ch].lowShelf (fs, s.lfHz, s.lfDb, 1.0);

        designHighPass (highPass[ch], fs, s.hpfHz, filterQ);
        // At a 32 kHz rate a setting of 18000 Hz is designed at 14400 Hz.
        designLowPass (lowPass[ch], fs, lowPassHz, filterQ);
    }
}

void Ssl9kjEqModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    // The meters follow the input whether or not the equaliser is switched in.
    updateInputReading (buffer);

    if (!isActive())
        return;

    if (design.changed (readSettings()))
        redesign();

    const Settings& s = design.cached;
    const bool runFilters = s.filtersIn;
    // A bell or shelf at exactly 0 dB has a flat response, so leaving it out of the chain saves
    // work without changing the tone.
    const bool runLf = s.lfDb != 0.0f, runLmf = s.lmfDb != 0.0f, runHmf = s.hmfDb != 0.0f, runHf = s.hfDb != 0.0f;

    eq::ChannelBlock block (buffer);
    if (runFilters)
        block.add (highPass);
    if (runLf)
        block.add (lf);
    if (runLmf)
        block.add (lmf);
    if (runHmf)
        block.add (hmf);
    if (runHf)
        block.add (hf);
    if (runFilters)
        block.add (lowPass);
    block.run();

    // A NaN in a recursive section would feed back on itself indefinitely, so the memories are
    // checked after the block.
    for (int ch = 0; ch < 2; ++ch)
        eq::resetIfBroken (hf[ch], hmf[ch], lmf[ch], lf[ch], highPass[ch], lowPass[ch]);
}

double Ssl9kjEqModule::curveMagnitude (double hz) const
{
    // These are the coefficients of the last redesign. A bypassed block returns before
    // redesigning, so control changes made meanwhile show here after the next active block.
    const double bands = eq::magnitudeProduct (sampleRate, hz, lf[0], lmf[0], hmf[0], hf[0]);
    return design.cached.filtersIn ? bands * eq::magnitudeProduct (sampleRate, hz, highPass[0], lowPass[0]) : bands;
}

} // namespace kol
