#pragma once

#include "core/Module.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <vector>

// Signals and measurements shared by the module tests.

namespace kol::test
{

/** Test signals, one channel of n samples. */
namespace signal
{
std::vector<float> dc (int n, float level);
std::vector<float> sine (int n, double frequency, double sampleRate, float amplitude, double phase = 0.0);
std::vector<float> impulse (int n, float height = 1.0f);
/** Uniform white noise in [-amplitude, amplitude] from a fixed seed. */
std::vector<float> noise (int n, float amplitude, std::uint32_t seed = 0x1234567u);
} // namespace signal

/** A two-channel buffer holding the signal on both channels (or the two given signals). */
juce::AudioBuffer<float> stereo (const std::vector<float>& left, const std::vector<float>& right);
juce::AudioBuffer<float> stereo (const std::vector<float>& both);

/** Runs a prepared module over a whole buffer in blocks of at most blockSize samples. */
void runModule (Module& module, juce::AudioBuffer<float>& buffer, double sampleRate, int blockSize = 512);

/** Magnitude in dB of an impulse response at a frequency (direct DFT of the response). */
double responseDb (const std::vector<float>& impulseResponse, double frequency, double sampleRate);

/** The impulse response (channel 0) of a module: prepared at the rate, reset, impulse in. */
std::vector<float> impulseResponse (Module& module, double sampleRate, int length, float height = 1.0f);

/** Largest absolute sample over the buffer's channels; NaN or infinity reads as infinity. */
float peakAbs (const juce::AudioBuffer<float>& buffer);

/** RMS of samples [from, end) of one channel. */
double rms (const float* samples, int from, int end);

/** True when every sample of the two buffers is bit-identical. */
bool bitIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

} // namespace kol::test
