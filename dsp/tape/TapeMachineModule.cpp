#include "dsp/tape/TapeMachineModule.h"

#include "core/ParameterRegistry.h"
#include "dsp/primitives/ModuleCommon.h"
#include "dsp/tape/TapeSaturation.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>

namespace kol
{

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;
/** The rate a module reports its latency for before it is prepared. */
constexpr double unpreparedRate = 44100.0;

/** One step of two cosine recurrences seeded by tape::CosineSequence, one per lane. */
void advance (__m128d& current, __m128d& previous, __m128d twiceCosStep) noexcept
{
    const __m128d next = _mm_sub_pd (_mm_mul_pd (twiceCosStep, current), previous);
    previous = current;
    current = next;
}

juce::String parameterId (const TapeMachineConstants& machine, const char* suffix)
{
    return juce::String (machine.modelId) + "." + suffix;
}

/** The machine's wow and flutter, as deep as the top of its control's range reaches. */
tape::WowFlutterShape wowFlutterShapeOf (const TapeMachineConstants& machine)
{
    const auto* control = findParameter (parameterId (machine, "wowFlutter"));
    const double widestPercent = control != nullptr ? control->maxValue : 100.0;
    return { machine.wowHz, machine.flutterHz, widestPercent * 0.01 * machine.depthScale };
}
} // namespace

TapeMachineModule::TapeMachineModule (const TapeMachineConstants& machineConstants)
    : machine (machineConstants)
    , wowFlutterShape (wowFlutterShapeOf (machine))
    , restDelay (tape::restDelaySamples (wowFlutterShape, unpreparedRate))
    , driveParam (parameterId (machine, "inputDrive"))
    , outputParam (parameterId (machine, "output"))
    , speedParam (parameterId (machine, "speed"))
    , mixParam (parameterId (machine, "mix"))
    , wowFlutterParam (parameterId (machine, "wowFlutter"))
    , headBumpParam (parameterId (machine, "headBump"))
    , bypassParam (parameterId (machine, "bypass"))
{
}

TapeMachineModule::~TapeMachineModule() = default;

juce::String TapeMachineModule::modelId() const
{
    return machine.modelId;
}

void TapeMachineModule::Channel::reset() noexcept
{
    sections.reset();
    std::fill (ring.begin(), ring.end(), 0.0f);
    std::fill (saturated.begin(), saturated.end(), 0.0f);
    writeIndex = 0;
}

void TapeMachineModule::prepare (double newSampleRate, int maximumBlockSize, int)
{
    sampleRate = newSampleRate;
    restDelay = tape::restDelaySamples (wowFlutterShape, sampleRate);
    const int ringSize = tape::ringSizeFor (restDelay);
    ringMask = ringSize - 1;
    oversampler.prepare (maximumBlockSize);
    bypassDelay.prepare (latencySamples());
    for (auto& ch : channels)
    {
        ch.ring.assign ((size_t)ringSize, 0.0f);
        ch.saturated.assign ((size_t)ringSize, 0.0f);
        ch.reset();
    }
    cachedSpeed = -1;
    wowPhase = 0.0;
    flutterPhase = tape::flutterStartPhase;
}

void TapeMachineModule::reset()
{
    clearState();
    bypassDelay.clear();
}

void TapeMachineModule::clearState() noexcept
{
    oversampler.reset();
    for (auto& ch : channels)
        ch.reset();
}

int TapeMachineModule::latencySamples() const
{
    return oversamplerLatency() + restDelay;
}

int TapeMachineModule::latencySamplesAt (double rate) const
{
    return oversamplerLatency() + tape::restDelaySamples (wowFlutterShape, rate);
}

int TapeMachineModule::oversamplerLatency() const noexcept
{
    // With integer latency on the framework's figure is whole already; the tolerance keeps
    // single-precision noise in its sum from rounding it up a full sample.
    return (int)std::ceil (oversampler.latencySamples() - 1.0e-3);
}

bool TapeMachineModule::isActive() const
{
    return bypassParam.read (*this, 0.0f) < 0.5f;
}

void TapeMachineModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (!oversampler.isPrepared())
        return;
    // Bypassed, the input keeps the latency the host compensates for; running, the delay
    // keeps following it, so a switch either way continues in time.
    if (!isActive())
    {
        bypassDelay.process (buffer, latencySamples(), false);
        return;
    }
    bypassDelay.feed (buffer);

    const float driveDb = driveParam.read (*this, 0.0f);
    const float outputDb = outputParam.read (*this, 0.0f);
    const int speed = (int)std::lround (speedParam.read (*this, 0.0f));
    const float mixPercent = mixParam.read (*this, 100.0f);
    const float wowFlutterPercent = wowFlutterParam.read (*this, 100.0f);
    const float headBump = headBumpParam.read (*this, 100.0f) * 0.01f;

    if (speed != cachedSpeed || headBump != cachedHeadBump)
    {
        cachedSpeed = speed;
        cachedHeadBump = headBump;
        for (auto& ch : channels)
            ch.sections.design (machine.speeds[speed == 1 ? 1 : 0], headBump, sampleRate);
        ++designCount;
    }

    const int numChannels = juce::jmin (buffer.getNumChannels(), 2);
    if (numChannels < 1)
        return;

    // Driving the curve harder lowers the output by 60 % of the drive in dB.
    const double compensation = std::pow (10.0, -0.6 * driveDb / 20.0);
    const BlockSettings settings { std::pow (10.0, driveDb / 20.0),
        static_cast<float> (compensation) * common::gainFromDb (outputDb), mixPercent * 0.01f,
        tape::modulatedDelay (
            wowFlutterShape, double (wowFlutterPercent * 0.01f) * machine.depthScale, sampleRate, restDelay) };

    float* const* io = buffer.getArrayOfWritePointers();
    forEachSubBlock (buffer.getNumSamples(), oversampler.maximumBlockSize(),
        [&] (int start, int length)
        {
            float* piece[2] = { io[0] + start, numChannels > 1 ? io[1] + start : nullptr };
            saturate (piece, numChannels, length, settings.inputGain);
            delayAndMix (piece, numChannels, length, settings);
        });

    // Non-finite input reaches the oversampler's filters and then the sections: once the
    // sections show it, the whole state restarts from silence rather than ringing NaN.
    if (channels[0].sections.isBroken() || channels[1].sections.isBroken())
        clearState();
}

void TapeMachineModule::saturate (float* const* io, int numChannels, int numSamples, double inputGain) noexcept
{
    const double drive = inputGain * machine.curveScale;
    const TapeCurve curve = machine.curve;

    oversampler.process (io, numChannels, numSamples,
        [drive, curve] (float* const* up, int channelsInUse, int count)
        {
            for (int c = 0; c < channelsInUse; ++c)
                tape::saturateBlock (up[c], count, drive, curve);
        });
}

void TapeMachineModule::delayAndMix (float* const* io, int numChannels, int numSamples, const BlockSettings& s) noexcept
{
    const double wowStep = twoPi * machine.wowHz / sampleRate;
    const double flutterStep = twoPi * machine.flutterHz / sampleRate;

    // Both channels run in the lanes of one register, the second with its phase offsets. A
    // mono block runs channel 0 in both lanes: they compute the same values and write them to
    // the same places, so channel 1 stays untouched.
    const bool stereo = numChannels > 1;
    Channel& low = channels[0];
    Channel& high = stereo ? channels[1] : channels[0];
    float* const left = io[0];
    float* const right = stereo ? io[1] : io[0];
    const double wowOffset = stereo ? tape::secondChannelWowOffset : 0.0;
    const double flutterOffset = stereo ? tape::secondChannelFlutterOffset : 0.0;

    const tape::CosineSequence wowLow (wowPhase, wowStep), wowHigh (wowPhase + wowOffset, wowStep);
    const tape::CosineSequence flutterLow (flutterPhase, flutterStep),
        flutterHigh (flutterPhase + flutterOffset, flutterStep);
    __m128d wowCos = lanes::pairOf (wowLow.current, wowHigh.current);
    __m128d wowPrevious = lanes::pairOf (wowLow.previous, wowHigh.previous);
    const __m128d wowTwiceCosStep = lanes::pairOf (wowLow.twiceCosStep, wowHigh.twiceCosStep);
    __m128d flutterCos = lanes::pairOf (flutterLow.current, flutterHigh.current);
    __m128d flutterPrevious = lanes::pairOf (flutterLow.previous, flutterHigh.previous);
    const __m128d flutterTwiceCosStep = lanes::pairOf (flutterLow.twiceCosStep, flutterHigh.twiceCosStep);

    const __m128d centre = _mm_set1_pd (s.delay.centre);
    const __m128d wowDepth = _mm_set1_pd (s.delay.wow);
    const __m128d flutterDepth = _mm_set1_pd (s.delay.flutter);
    const __m128d one = _mm_set1_pd (1.0);
    const __m128 mix = _mm_set1_ps (s.mix), dryShare = _mm_set1_ps (1.0f - s.mix),
                 outputGain = _mm_set1_ps (s.outputGain);
    const int restSamples = (int)s.delay.centre;
    const int mask = ringMask;

    TapeSectionsPair sections (low.sections, high.sections);
    int writeLow = low.writeIndex, writeHigh = high.writeIndex;

    // The sections run over a chunk first, then the ring, delay and mix: the two loops have
    // short chains of their own where one loop over both would be one long chain per sample.
    constexpr int chunk = 64;
    __m128 filtered[chunk];
    for (int start = 0; start < numSamples; start += chunk)
    {
        const int length = std::min (chunk, numSamples - start);
        float* const l = left + start;
        float* const r = right + start;
        sections.processBlock (l, r, filtered, length);

        for (int i = 0; i < length; ++i)
        {
            lanes::store (filtered[i], low.ring[(size_t)writeLow], high.ring[(size_t)writeHigh]);
            low.saturated[(size_t)writeLow] = l[i];
            high.saturated[(size_t)writeHigh] = r[i];
            const __m128 y = _mm_setr_ps (low.saturated[(size_t)((writeLow - restSamples) & mask)],
                high.saturated[(size_t)((writeHigh - restSamples) & mask)], 0.0f, 0.0f);

            const __m128d delay = _mm_add_pd (
                _mm_add_pd (centre, _mm_mul_pd (wowDepth, wowCos)), _mm_mul_pd (flutterDepth, flutterCos));
            const __m128d readAt = _mm_sub_pd (lanes::pairOf (double (writeLow), double (writeHigh)), delay);
            writeLow = (writeLow + 1) & mask;
            writeHigh = (writeHigh + 1) & mask;
            advance (wowCos, wowPrevious, wowTwiceCosStep);
            advance (flutterCos, flutterPrevious, flutterTwiceCosStep);

            // floor (readAt) without SSE4.1: truncate, then step down where that rounded up.
            const __m128d truncated = _mm_cvtepi32_pd (_mm_cvttpd_epi32 (readAt));
            const __m128d whole = _mm_sub_pd (truncated, _mm_and_pd (_mm_cmpgt_pd (truncated, readAt), one));
            const __m128d f = _mm_sub_pd (readAt, whole);
            const __m128i n = _mm_cvttpd_epi32 (whole);
            const int nLow = _mm_cvtsi128_si32 (n), nHigh = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (n, 1));

            const __m128d before = lanes::load (low.ring[(size_t)(nLow & mask)], high.ring[(size_t)(nHigh & mask)]);
            const __m128d after
                = lanes::load (low.ring[(size_t)((nLow + 1) & mask)], high.ring[(size_t)((nHigh + 1) & mask)]);
            const __m128 v
                = _mm_cvtpd_ps (_mm_add_pd (_mm_mul_pd (before, _mm_sub_pd (one, f)), _mm_mul_pd (after, f)));

            const __m128 out = _mm_mul_ps (_mm_add_ps (_mm_mul_ps (v, mix), _mm_mul_ps (y, dryShare)), outputGain);
            lanes::store (out, l[i], r[i]);
        }
    }

    sections.store (low.sections, high.sections);
    low.writeIndex = writeLow;
    high.writeIndex = writeHigh;

    // Every channel advances by one block; the stored phases carry no channel offset.
    const double lastWow = wowPhase + numSamples * wowStep;
    const double lastFlutter = flutterPhase + numSamples * flutterStep;
    wowPhase = std::fmod (lastWow, twoPi);
    flutterPhase = std::fmod (lastFlutter, twoPi);
}

} // namespace kol
