/*
 * Runs two channels through a chain assembled per block: the high-pass keys that are on, the bands
 * with non-zero gain, then the low-pass keys that are on. Bands and keys live in arrays, and the
 * same index links a parameter, its cached setting and its filter, so their orders must agree.
 * redesign computes every section from the cached settings, including those left out of the chain.
 * curveMagnitude follows the same cached settings and so describes the last design.
 */
#include "dsp/eq/TridentArangeEqModule.h"

#include "core/ChoiceLists.h"
#include "dsp/eq/EqChannels.h"
#include "dsp/primitives/PassSection.h"
#include "dsp/primitives/StepTable.h"

namespace kol
{

// The order must match lowPassKeyHz, since key k switches the filter designed at entry k. The
// high-pass IDs depend on highPassKeyHz in the same way.
const juce::StringArray TridentArangeEqModule::lpIds { "eq.arange.lp9k", "eq.arange.lp12k", "eq.arange.lp15k" };
const juce::StringArray TridentArangeEqModule::hpIds { "eq.arange.hp25hz", "eq.arange.hp50hz", "eq.arange.hp100hz" };

namespace
{
/** Choices per band's frequency switch, in the order of the step array. */
constexpr int stepCounts[] = { arLowFreqs.count, arLmfFreqs.count, arHmfFreqs.count, arHighFreqs.count };
constexpr double highPassKeyHz[] = { 25.0, 50.0, 100.0 };
constexpr double lowPassKeyHz[] = { 9000.0, 12000.0, 15000.0 };

/** The bumps sit a little above their shelf and follow its gain's sign. */
constexpr double bumpRatio = 1.3, bumpQ = 1.1, bumpShare = 0.12;
// Above the flat 0.7071, so a second-order key filter rises by about 1.25 dB near its corner
// before it falls away.
constexpr double keyQ = 1.0;
} // namespace

float TridentArangeEqModule::lowFrequencyFor (int step) noexcept
{
    return stepValue (arLowFreqs.values, step);
}
float TridentArangeEqModule::lmfFrequencyFor (int step) noexcept
{
    return stepValue (arLmfFreqs.values, step);
}
float TridentArangeEqModule::hmfFrequencyFor (int step) noexcept
{
    return stepValue (arHmfFreqs.values, step);
}
float TridentArangeEqModule::highFrequencyFor (int step) noexcept
{
    return stepValue (arHighFreqs.values, step);
}

void TridentArangeEqModule::prepare (double newSampleRate, int, int)
{
    sampleRate = newSampleRate;
    // The rate is not part of Settings, so unchanged controls would otherwise keep the
    // coefficients of the previous rate.
    design.invalidate();
    reset();
}

void TridentArangeEqModule::reset()
{
    for (int ch = 0; ch < 2; ++ch)
    {
        for (auto* section : { &lowShelf[ch], &lmfBell[ch], &hmfBell[ch], &highShelf[ch], &lowBump[ch], &highBump[ch] })
            section->reset();
        for (int k = 0; k < 3; ++k)
        {
            highPass[ch][k].reset();
            lowPass[ch][k].reset();
        }
    }
}

TridentArangeEqModule::Settings TridentArangeEqModule::readSettings() const
{
    Settings s;
    for (int b = 0; b < 4; ++b)
    {
        s.gains[size_t (b)] = gainIds[b].read (*this, 0.0f);
        // The choice count bounds the step. For the two mid bands it must not exceed four, the
        // length of the Q tables that redesign indexes with it.
        s.steps[size_t (b)] = stepIds[b].readChoice (*this, stepCounts[b], 0);
    }
    for (int k = 0; k < 3; ++k)
    {
        s.highPassKeys[size_t (k)] = highPassKeyIds[k].readSwitch (*this);
        s.lowPassKeys[size_t (k)] = lowPassKeyIds[k].readSwitch (*this);
    }
    return s;
}

void TridentArangeEqModule::redesign()
{
    const Settings& s = design.cached;
    const double fs = sampleRate;
    // The shelf frequencies are looked up once because the shelf and its bump both derive from
    // them.
    const double lowHzNow = lowFrequencyFor (s.steps[0]);
    const double highHzNow = highFrequencyFor (s.steps[3]);
    // Steps come clamped from the choice read, so they index the Q tables directly.
    const int lmfStep = s.steps[1], hmfStep = s.steps[2];

    for (int ch = 0; ch < 2; ++ch)
    {
        lowShelf[ch].lowShelf (fs, lowHzNow, s.gains[0], 1.0);
        lmfBell[ch].peaking (fs, lmfFrequencyFor (lmfStep), lmfQ[lmfStep], s.gains[1]);
        hmfBell[ch].peaking (fs, hmfFrequencyFor (hmfStep), hmfQ[hmfStep], s.gains[2]);
        highShelf[ch].highShelf (fs, highHzNow, s.gains[3], 1.0);
        // With a shelf at 100 Hz and +10 dB the bump is a +1.2 dB bell at 130 Hz; at −10 dB it is
        // a 1.2 dB dip there.
        lowBump[ch].peaking (fs, bumpRatio * lowHzNow, bumpQ, bumpShare * s.gains[0]);
        highBump[ch].peaking (fs, bumpRatio * highHzNow, bumpQ, bumpShare * s.gains[3]);
        // The key filters have fixed corners and are designed whether or not their key is on; the
        // key decides whether processBlock adds them.
        for (int k = 0; k < 3; ++k)
        {
            designHighPass (highPass[ch][k], fs, highPassKeyHz[k], keyQ);
            designLowPass (lowPass[ch][k], fs, lowPassKeyHz[k], keyQ);
        }
    }
}

void TridentArangeEqModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (!isActive())
        return;

    if (design.changed (readSettings()))
        redesign();

    const Settings& s = design.cached;
    const bool runLow = s.gains[0] != 0.0f, runLmf = s.gains[1] != 0.0f;
    const bool runHmf = s.gains[2] != 0.0f, runHigh = s.gains[3] != 0.0f;

    eq::ChannelBlock block (buffer);
    // Keys do not exclude one another: with 25 Hz and 100 Hz both on, the two filters run in
    // series and their attenuations add in dB. The filters are stored by channel and then key, so
    // the two channels' sections are passed separately.
    for (int k = 0; k < 3; ++k)
        if (s.highPassKeys[size_t (k)])
            block.add (highPass[0][k], highPass[1][k]);
    // The bump's gain is a share of the shelf's, so both are flat at 0 dB and one flag can drop
    // the pair.
    if (runLow)
    {
        block.add (lowShelf);
        block.add (lowBump);
    }
    if (runLmf)
        block.add (lmfBell);
    if (runHmf)
        block.add (hmfBell);
    if (runHigh)
    {
        block.add (highShelf);
        block.add (highBump);
    }
    for (int k = 0; k < 3; ++k)
        if (s.lowPassKeys[size_t (k)])
            block.add (lowPass[0][k], lowPass[1][k]);
    block.run();

    // Feedback would keep a NaN alive in a section, so the memories are checked after the run,
    // those of sections left out of the chain included.
    for (int ch = 0; ch < 2; ++ch)
        eq::resetIfBroken (lowShelf[ch], lmfBell[ch], hmfBell[ch], highShelf[ch], lowBump[ch], highBump[ch],
            highPass[ch][0], highPass[ch][1], highPass[ch][2], lowPass[ch][0], lowPass[ch][1], lowPass[ch][2]);
}

double TridentArangeEqModule::curveMagnitude (double hz) const
{
    const Settings& s = design.cached;
    // Bands are multiplied in without testing their gain, because a 0 dB section contributes a
    // factor of 1.
    double m = eq::magnitudeProduct (
        sampleRate, hz, lowShelf[0], lmfBell[0], hmfBell[0], highShelf[0], lowBump[0], highBump[0]);
    for (int k = 0; k < 3; ++k)
    {
        // A key filter is designed even when off, so without this test the curve would show a
        // roll-off that the audio does not have.
        if (s.highPassKeys[size_t (k)])
            m *= highPass[0][k].magnitudeAt (sampleRate, hz);
        if (s.lowPassKeys[size_t (k)])
            m *= lowPass[0][k].magnitudeAt (sampleRate, hz);
    }
    return m;
}

} // namespace kol
