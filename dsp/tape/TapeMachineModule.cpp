#include "dsp/tape/TapeMachineModule.h"

#include "dsp/primitives/ModuleCommon.h"
#include "dsp/primitives/SaturationCurves.h"

#include <cmath>

namespace kol
{

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;
constexpr int ringMask = tape::ringSize - 1;

juce::String parameterId (const TapeMachineConstants& machine, const char* suffix)
{
    return juce::String (machine.modelId) + "." + suffix;
}
} // namespace

TapeMachineModule::TapeMachineModule (const TapeMachineConstants& machineConstants)
    : machine (machineConstants)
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

juce::String TapeMachineModule::modelId() const { return machine.modelId; }

void TapeMachineModule::Channel::reset() noexcept
{
    sections.reset();
    ring.fill (0.0f);
    writeIndex = 0;
}

void TapeMachineModule::prepare (double newSampleRate, int maximumBlockSize, int)
{
    sampleRate = newSampleRate;
    oversampler.prepare (maximumBlockSize);
    for (auto& ch : channels)
        ch.reset();
    cachedSpeed = -1;
    wowPhase = 0.0;
    flutterPhase = tape::flutterStartPhase;
}

void TapeMachineModule::reset() { clearState(); }

void TapeMachineModule::clearState() noexcept
{
    oversampler.reset();
    for (auto& ch : channels)
        ch.reset();
}

int TapeMachineModule::latencySamples() const
{
    // With integer latency on the framework's figure is whole already; the tolerance keeps
    // single-precision noise in its sum from rounding it up a full sample.
    return (int) std::ceil (oversampler.latencySamples() - 1.0e-3);
}

bool TapeMachineModule::isActive() const { return bypassParam.read (*this, 0.0f) < 0.5f; }

void TapeMachineModule::processBlock (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (! isActive() || ! oversampler.isPrepared())
        return;

    const float driveDb = driveParam.read (*this, 0.0f);
    const float outputDb = outputParam.read (*this, 0.0f);
    const int speed = (int) std::lround (speedParam.read (*this, 0.0f));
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
                                   static_cast<float> (compensation) * common::gainFromDb (outputDb),
                                   mixPercent * 0.01f,
                                   tape::modulatedDelay (double (wowFlutterPercent * 0.01f) * machine.depthScale,
                                                         sampleRate, machine.wowHz, machine.flutterHz) };

    float* const* io = buffer.getArrayOfWritePointers();
    forEachSubBlock (buffer.getNumSamples(), oversampler.maximumBlockSize(), [&] (int start, int length) {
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
    const bool a80 = machine.curve == TapeCurve::a80;

    oversampler.process (io, numChannels, numSamples, [drive, a80] (float* const* up, int channelsInUse, int count) {
        for (int c = 0; c < channelsInUse; ++c)
        {
            float* samples = up[c];
            if (a80)
                for (int i = 0; i < count; ++i)
                    samples[i] = static_cast<float> (saturation::a80TapeCurve (double (samples[i]) * drive));
            else
                for (int i = 0; i < count; ++i)
                    samples[i] = static_cast<float> (saturation::atr102TapeCurve (double (samples[i]) * drive));
        }
    });
}

void TapeMachineModule::delayAndMix (float* const* io, int numChannels, int numSamples,
                                     const BlockSettings& s) noexcept
{
    const double wowStep = twoPi * machine.wowHz / sampleRate;
    const double flutterStep = twoPi * machine.flutterHz / sampleRate;
    const float dryShare = 1.0f - s.mix;

    const auto step = [&] (Channel& ch, float& sample, double wowCos, double flutterCos) {
        const float y = sample;
        ch.ring[(size_t) ch.writeIndex] = ch.sections.process (y);

        const double r = ch.writeIndex - (s.delay.centre + s.delay.wow * wowCos + s.delay.flutter * flutterCos);
        const double whole = std::floor (r);
        const double f = r - whole;
        const int n = (int) whole;
        ch.writeIndex = (ch.writeIndex + 1) & ringMask;

        const auto v = static_cast<float> (ch.ring[(size_t) (n & ringMask)] * (1.0 - f)
                                           + ch.ring[(size_t) ((n + 1) & ringMask)] * f);
        sample = (v * s.mix + y * dryShare) * s.outputGain;
    };

    // The second channel runs with its phase offsets; both advance in one loop so that their
    // independent recursions overlap.
    tape::CosineSequence wow0 (wowPhase, wowStep), flutter0 (flutterPhase, flutterStep);
    if (numChannels > 1)
    {
        tape::CosineSequence wow1 (wowPhase + tape::secondChannelWowOffset, wowStep);
        tape::CosineSequence flutter1 (flutterPhase + tape::secondChannelFlutterOffset, flutterStep);
        for (int i = 0; i < numSamples; ++i)
        {
            step (channels[0], io[0][i], wow0.next(), flutter0.next());
            step (channels[1], io[1][i], wow1.next(), flutter1.next());
        }
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
            step (channels[0], io[0][i], wow0.next(), flutter0.next());
    }

    // Every channel advances by one block; the stored phases carry no channel offset.
    const double lastWow = wowPhase + numSamples * wowStep;
    const double lastFlutter = flutterPhase + numSamples * flutterStep;
    wowPhase = std::fmod (lastWow, twoPi);
    flutterPhase = std::fmod (lastFlutter, twoPi);
}

} // namespace kol
