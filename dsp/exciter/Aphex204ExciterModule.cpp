/*
 * Adds two generated signals to a delayed copy of the input: harmonics made at four times the
 * rate, and a saturated low band. For each piece, processPiece first stores the cleaned input in
 * per-channel rings, then lets runHarmonics overwrite the audio buffer and runBigBottom read the
 * delayed input from the rings into its own buffer. mixChannel sums these with the dry signal,
 * using gains ramped from the previous piece. The dry path and the low band are read late by the
 * oversampler's latency so that they line up with the harmonics. prepare sizes the buffers that
 * all of this relies on.
 */
#include "dsp/exciter/Aphex204ExciterModule.h"

#include "dsp/exciter/TrapezoidalSvfPair.h"
#include "dsp/primitives/BiquadPair.h"
#include "dsp/primitives/BlockMath.h"
#include "dsp/primitives/FastTanhPair.h"
#include "dsp/primitives/SubBlocks.h"

#include <cmath>
#include <limits>

namespace kol
{

namespace
{
// Fractions at or below this, −140 dB, count as off. A path is skipped when its ramp both starts
// and ends there, so a fade-out still completes.
constexpr float silentMix = 0.0000001f;
constexpr double tuneSmoothingMs = 20.0;
// An exponential glide only approaches its target; snapping within a quarter hertz ends it, and
// with it the redesign on each piece.
constexpr double tuneSnapHz = 0.25;
constexpr double tuneRedesignHz = 0.01;

/** Both lanes rounded to float and widened back, as a sample handed from one stage to the next is. */
__m128d roundedToFloat (__m128d v) noexcept
{
    return _mm_cvtps_pd (_mm_cvtpd_ps (v));
}
} // namespace

Aphex204ExciterModule::Aphex204ExciterModule()
    : tuneParam ("exciter.aphex204.tuneHz")
    , harmonicsParam ("exciter.aphex204.harmonics")
    , mixParam ("exciter.aphex204.mix")
    , bbTuneParam ("exciter.aphex204.bbTuneHz")
    , bbDriveParam ("exciter.aphex204.bbDrive")
    , bbMixParam ("exciter.aphex204.bbMix")
    , bypassParam ("exciter.aphex204.bypass")
{
    // Set here as well as in prepare, so latencySamples() reports the oversampler's figure before
    // the first prepare.
    latency = (int)std::lround (oversampler.latencySamples());
}

Aphex204ExciterModule::~Aphex204ExciterModule() = default;

juce::String Aphex204ExciterModule::modelId() const
{
    return "exciter.aphex204";
}

void Aphex204ExciterModule::prepare (double newSampleRate, int maximumBlockSize, int)
{
    sampleRate = newSampleRate;
    preparedBlockSize = juce::jmax (0, maximumBlockSize);
    oversampler.prepare (preparedBlockSize);
    latency = (int)std::lround (oversampler.latencySamples());

    // A piece is written before its delayed read, so the ring must hold both the piece and the
    // latency. For a block of 512 and a latency of 60, the 580 needed become 1024. The power of
    // two lets a mask of 1023 do the wrapping.
    ringSize = juce::nextPowerOfTwo (preparedBlockSize + latency + 8);
    ringMask = ringSize - 1;
    for (auto& ch : channels)
    {
        ch.dryRing.assign ((size_t)ringSize, 0.0f);
        ch.bigBottomOut.assign ((size_t)preparedBlockSize, 0.0f);
    }
    // Two doubles per sample, one for each channel lane.
    bigBottomStage.assign (2 * (size_t)preparedBlockSize, 0.0);

    smoothedTune = tuneParam.read (*this, 3500.0f);
    // A negative value means no design exists yet, so the next harmonics run starts at the target
    // tune without gliding.
    designedTune = -1.0;
    reset();
}

void Aphex204ExciterModule::reset()
{
    oversampler.reset();
    for (auto& ch : channels)
    {
        std::fill (ch.dryRing.begin(), ch.dryRing.end(), 0.0f);
        ch.harmonics.reset();
        ch.bigBottomLowPass.reset();
        ch.bigBottomPeak.reset();
    }
    writeIndex = 0;
    // Both mixes start at their present settings, so the first piece after a reset does not ramp
    // from an old value.
    mix = mixParam.read (*this, 5.0f) / 100.0f;
    bigBottomMix = bbMixParam.read (*this, 0.0f) / 100.0f;
    // No real tune equals −1, so the next piece redesigns the low-band filters.
    bigBottomTune = -1.0f;
}

int Aphex204ExciterModule::latencySamples() const
{
    return latency;
}

bool Aphex204ExciterModule::isActive() const
{
    // A missing parameter makes the module inactive, as does a bypass value of 0.5 or more.
    return bypassParam.exists (*this) && bypassParam.read (*this, 1.0f) < 0.5f;
}

void Aphex204ExciterModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    const int numChannels = juce::jmin (buffer.getNumChannels(), 2);
    if (buffer.getNumSamples() < 1 || numChannels < 1 || ringSize < 2)
        return;

    // The rings hold one prepared block plus the latency: longer host blocks run in pieces.
    float* const* io = buffer.getArrayOfWritePointers();
    forEachSubBlock (buffer.getNumSamples(), preparedBlockSize,
        [&] (int start, int length)
        {
            float* piece[2] = { io[0] + start, numChannels > 1 ? io[1] + start : nullptr };
            processPiece (piece, numChannels, length);
        });
}

void Aphex204ExciterModule::processPiece (float* const* io, int numChannels, int numSamples) noexcept
{
    // Capture comes first because runHarmonics overwrites io. The start is kept after writeIndex
    // moves on, since the delayed read is worked out from it: with a ring of 1024, a latency of 60
    // and a start of 10, reading begins at (10 + 1024 − 60) & 1023 = 974.
    const int blockStart = writeIndex;
    for (int c = 0; c < numChannels; ++c)
        captureDry (io[c], channels[(size_t)c].dryRing, blockStart, numSamples);
    writeIndex = (blockStart + numSamples) & ringMask;

    // Bypass here stops the two generated paths but not the delay, so the output stays late by the
    // same latency.
    const bool bypassed = bypassParam.read (*this, 1.0f) >= 0.5f;
    const float harmonicsPercent = harmonicsParam.read (*this, 15.0f);
    MixRamps ramps;
    ramps.m0 = mix;
    ramps.m1 = mixParam.read (*this, 5.0f) / 100.0f;
    mix = ramps.m1;

    const bool harmonicsRan = !bypassed && (ramps.m0 > silentMix || ramps.m1 > silentMix);
    if (harmonicsRan)
        runHarmonics (io, numChannels, numSamples, harmonicsPercent);

    const float bbTune = bbTuneParam.read (*this, 100.0f);
    const float bbDrive = bbDriveParam.read (*this, 0.0f) / 100.0f;
    ramps.b0 = bigBottomMix;
    ramps.b1 = bbMixParam.read (*this, 0.0f) / 100.0f;
    bigBottomMix = ramps.b1;
    const bool bigBottomOn = !bypassed && (ramps.b0 > silentMix || ramps.b1 > silentMix);
    updateBigBottomDesign (bbTune);

    // The dry signal delayed by exactly the latency starts here in the rings.
    const int readStart = (blockStart + ringSize - latency) & ringMask;
    // The drive setting maps 0 to 100 percent onto a gain of 1 to 10; 50 percent gives 5.5.
    if (bigBottomOn)
        runBigBottom (numChannels, numSamples, readStart, 1.0f + 9.0f * bbDrive);

    // The choice of paths is made once per channel, which keeps the tests out of the sample loop.
    for (int c = 0; c < numChannels; ++c)
    {
        const auto& ch = channels[(size_t)c];
        if (harmonicsRan && bigBottomOn)
            mixChannel<true, true> (io[c], ch, readStart, numSamples, ramps);
        else if (harmonicsRan)
            mixChannel<true, false> (io[c], ch, readStart, numSamples, ramps);
        else if (bigBottomOn)
            mixChannel<false, true> (io[c], ch, readStart, numSamples, ramps);
        else
            mixChannel<false, false> (io[c], ch, readStart, numSamples, ramps);
    }
}

// Replaces infinities and NaNs with zero both in the caller's samples and in the ring, so neither
// the harmonics nor the low-band filters take them into their memories.
void Aphex204ExciterModule::captureDry (
    float* samples, std::vector<float>& ring, int blockStart, int numSamples) noexcept
{
    // The piece fits the ring, so it wraps at most once: two runs without a mask per sample.
    const int firstRun = std::min (numSamples, ringSize - blockStart);
    // With a ring of 1024, a start of 1000 and 100 samples, the runs are 0 to 24 and 24 to 100.
    // Without a wrap the second run is empty.
    const int runs[2][2] = { { 0, firstRun }, { firstRun, numSamples } };
    for (const auto& run : runs)
    {
        // Subtracting the run's start lets one index serve both arrays: in the example above,
        // to[24] is the ring's first element.
        float* to = ring.data() + ((blockStart + run[0]) & ringMask) - run[0];
        int i = run[0];
        const __m128 magnitudeBits = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
        const __m128 largest = _mm_set1_ps (std::numeric_limits<float>::max());
        for (; i + 4 <= run[1]; i += 4)
        {
            const __m128 x = _mm_loadu_ps (samples + i);
            // Clearing the sign bit gives the magnitude. The comparison fails for infinity and
            // NaN, and its all-zero mask then turns the sample into 0.
            const __m128 finite = _mm_and_ps (_mm_cmple_ps (_mm_and_ps (x, magnitudeBits), largest), x);
            _mm_storeu_ps (samples + i, finite);
            _mm_storeu_ps (to + i, finite);
        }
        // Handles the up to three samples left over from the groups of four, with the same finite
        // test.
        for (; i < run[1]; ++i)
        {
            const float x = std::abs (samples[i]) <= std::numeric_limits<float>::max() ? samples[i] : 0.0f;
            samples[i] = x;
            to[i] = x;
        }
    }
}

// On entry samples holds the harmonics if that path ran, otherwise the undelayed input. In the
// second case it must not enter the sum, as the dry signal comes from the ring.
template <bool withHarmonics, bool withBigBottom>
void Aphex204ExciterModule::mixChannel (
    float* samples, const Channel& ch, int readStart, int numSamples, MixRamps ramps) const noexcept
{
    const float* bb = ch.bigBottomOut.data();
    const int firstRun = std::min (numSamples, ringSize - readStart);
    const int runs[2][2] = { { 0, firstRun }, { firstRun, numSamples } };
    for (const auto& run : runs)
    {
        const float* dry = ch.dryRing.data() + ((readStart + run[0]) & ringMask) - run[0];
        for (int i = run[0]; i < run[1]; ++i)
        {
            // Counts over the whole piece, not the run, so a wrap does not restart the ramp. Four
            // samples give 0.25, 0.5, 0.75 and 1, ending on the value from which the next piece
            // starts.
            const float r = float (i + 1) / float (numSamples);
            const float harmonicGain = 0.15f * (ramps.m0 + (ramps.m1 - ramps.m0) * r);
            const float bigBottomGain = 0.4f * (ramps.b0 + (ramps.b1 - ramps.b0) * r);
            // A path that did not run adds a zero through the same sum, so the output is the
            // one the full sum would give.
            const float harm = withHarmonics ? samples[i] : 0.0f;
            const float bigBottom = withBigBottom ? bb[i] : 0.0f;
            samples[i] = harm * harmonicGain + dry[i] + bigBottom * bigBottomGain;
        }
    }
}

// Low-passes the delayed dry signal, saturates it, lifts it with a resonant peak and saturates it
// again into bigBottomOut. It needs at least one sample, because the first and last are handled
// outside the loop.
void Aphex204ExciterModule::runBigBottom (int numChannels, int numSamples, int readStart, float driveGain) noexcept
{
    // Both channels run in the two lanes; a single channel runs beside a copy of itself, whose
    // results are thrown away, so the second channel's filters stay untouched.
    auto& left = channels[0];
    auto& right = numChannels > 1 ? channels[1] : channels[0];
    const float* leftDry = left.dryRing.data();
    const float* rightDry = right.dryRing.data();
    double* stage = bigBottomStage.data();

    // The recursions run apart from the saturators, so neither's dependency chain holds up the
    // other. The low-pass pass begins a sample's tanh while it finishes the one before; the
    // peak's output is rounded to float, as the peak hands it on, and saturated four at a time.
    TrapezoidalSvfPair lowPass (left.bigBottomLowPass, right.bigBottomLowPass);
    const __m128d drive = _mm_set1_pd ((double)driveGain);
    const auto driven = [&] (int i) noexcept
    {
        // The read position is masked for each sample, so this pass needs no split where the ring
        // wraps.
        const int at = (readStart + i) & ringMask;
        return beginTanhPair (_mm_mul_pd (drive, lowPass.lowPass (lanes::load (leftDry[at], rightDry[at]))));
    };
    TanhPairReduction pending = driven (0);
    for (int i = 1; i < numSamples; ++i)
    {
        const TanhPairReduction next = driven (i);
        // The finished value belongs to the previous sample, hence i − 1. driven advances the
        // low-pass memory, so it must be called once per sample and in order.
        _mm_storeu_pd (stage + 2 * (i - 1), roundedToFloat (finishTanhPair (pending)));
        pending = next;
    }
    _mm_storeu_pd (stage + 2 * (numSamples - 1), roundedToFloat (finishTanhPair (pending)));

    BiquadPair peak (left.bigBottomPeak, right.bigBottomPeak);
    float* leftOut = left.bigBottomOut.data();
    // With one channel, right refers to channel 0 but this still points at channel 1's buffer,
    // which takes the duplicate lane and is not mixed.
    float* rightOut = channels[1].bigBottomOut.data();
    for (int i = 0; i < numSamples; ++i)
        lanes::store (_mm_cvtpd_ps (peak.process (_mm_loadu_pd (stage + 2 * i))), leftOut[i], rightOut[i]);

    blockmath::tanhBlock (leftOut, leftOut, numSamples);
    if (numChannels > 1)
        blockmath::tanhBlock (rightOut, rightOut, numSamples);

    // The filter memories go back to their channels so that the next piece continues from them.
    lowPass.store (left.bigBottomLowPass, 0);
    peak.store (left.bigBottomPeak, 0);
    if (numChannels > 1)
    {
        lowPass.store (channels[1].bigBottomLowPass, 1);
        peak.store (channels[1].bigBottomPeak, 1);
    }
}

void Aphex204ExciterModule::runHarmonics (
    float* const* io, int numChannels, int numSamples, float harmonicsPercent) noexcept
{
    const double target = tuneParam.read (*this, 3500.0f);
    if (designedTune < 0.0)
    {
        smoothedTune = target;
    }
    else
    {
        const double blockMs = 1000.0 * numSamples / sampleRate;
        // The time constant is 20 ms whatever the piece length. A 10 ms piece keeps exp(−0.5),
        // about 0.607, of the distance, so a glide from 3000 to 4000 Hz reaches about 3393 Hz.
        smoothedTune = target + (smoothedTune - target) * std::exp (-blockMs / tuneSmoothingMs);
        if (std::abs (smoothedTune - target) <= tuneSnapHz)
            smoothedTune = target;
    }

    if (designedTune < 0.0 || std::abs (smoothedTune - designedTune) > tuneRedesignHz)
    {
        // The generators run inside the oversampler's callback, so they are designed for four
        // times the base rate. Both channels are designed even when one is in use.
        for (auto& ch : channels)
            ch.harmonics.design (smoothedTune, Oversampler4x::factor * sampleRate);
        designedTune = smoothedTune;
    }

    const double base = HarmonicGenerator::baseShare (harmonicsPercent);
    // Both channels run in the two lanes of one vector; a single channel runs beside a copy
    // of itself, so the second channel's generator stays untouched.
    oversampler.process (io, numChannels, numSamples,
        [this, base] (float* const* up, int channelsInUse, int count)
        {
            auto& left = channels[0].harmonics;
            if (channelsInUse > 1)
            {
                HarmonicGenerator::processPair (left, channels[1].harmonics, up[0], up[1], count, base);
            }
            else
            {
                // The twin starts from the same state and reads the same samples, so both lanes
                // produce equal results for up[0]. Only left carries its state forward.
                HarmonicGenerator twin = left;
                HarmonicGenerator::processPair (left, twin, up[0], up[0], count, base);
            }
        });
}

void Aphex204ExciterModule::updateBigBottomDesign (float tuneHz) noexcept
{
    // An exact comparison is enough here: the tune is not smoothed, so an unchanged control
    // returns the same value and needs no new design.
    if (tuneHz == bigBottomTune)
        return;

    bigBottomTune = tuneHz;
    for (auto& ch : channels)
    {
        ch.bigBottomLowPass.design (tuneHz, sampleRate);
        // At a tune of 100 Hz this is a narrow +9 dB bell at 72 Hz, below the low-pass corner.
        ch.bigBottomPeak.peaking (sampleRate, 0.72 * tuneHz, 3.5, 9.0);
    }
}

} // namespace kol
