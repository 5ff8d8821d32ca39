#pragma once

#include "core/Module.h"

#include <atomic>
#include <cmath>

// What every module class shares: the bypass rule, choice rounding, the level, smoothing and
// gain arithmetic of the dynamics classes and the DC blocker.

namespace kol::common
{

/** True when the module's on/off parameter ("<model ID>.bypass") is below 0.5, or when the
    module has no tree, the tree has no such parameter or its value is not finite. */
inline bool isActive (const Module& module, const juce::String& bypassId)
{
    const float raw = module.value (bypassId, 0.0f);
    return !std::isfinite (raw) || raw < 0.5f;
}

/** A choice parameter's index: rounded to the nearest integer (halves away from zero) and
    clamped to 0 .. n-1. A non-finite value gives the fallback index. */
inline int choiceIndex (float raw, int numChoices, int fallbackIndex) noexcept
{
    if (!std::isfinite (raw))
        return fallbackIndex;

    const float rounded = std::round (raw);
    if (rounded <= 0.0f)
        return 0;
    if (rounded >= float (numChoices - 1))
        return numChoices - 1;
    return int (rounded);
}

/** A switch parameter: on when the raw value is above 0.5 (a non-finite value is off; pass
    the value through finiteOr first when the switch's fallback is on). */
inline bool switchOn (float raw) noexcept
{
    return raw > 0.5f;
}

/** A float parameter: the raw value, or the fallback when it is not finite. */
inline float finiteOr (float raw, float fallback) noexcept
{
    return std::isfinite (raw) ? raw : fallback;
}

/** Level in dB of a linear magnitude: 20·log10(m + 1e-9) in float, floored at -120. */
inline float levelDb (float magnitude) noexcept
{
    const float m = magnitude + 1.0e-9f;
    if (!(m > 0.0f))
        return -120.0f;
    return std::fmax (20.0f * std::log10 (m), -120.0f);
}

/** One-pole coefficient for a time constant in seconds: exp(-1 / (T·fs)). */
inline double onePoleCoeff (double seconds, double sampleRate) noexcept
{
    return std::exp (-1.0 / (seconds * sampleRate));
}

/** One step of one-pole smoothing towards x. */
inline double smooth (double y, double x, double coeff) noexcept
{
    return coeff * y + (1.0 - coeff) * x;
}

/** Gain from a gain reduction in dB: 10^(-r/20) below 100 dB, else 0. */
inline float gainFromReduction (float reductionDb) noexcept
{
    return reductionDb < 100.0f ? std::pow (10.0f, -reductionDb / 20.0f) : 0.0f;
}

/** Linear gain of a setting in dB: 10^(dB/20) above -100 dB, else 0. */
inline float gainFromDb (float db) noexcept
{
    return db > -100.0f ? std::pow (10.0f, db / 20.0f) : 0.0f;
}

/** The first-order DC blocker of the dynamics classes, one per channel. */
struct DcBlocker
{
    double in = 0.0, out = 0.0;

    /** exp(-2π·fc/fs), computed in prepare. */
    static double coefficient (double cutoffHz, double sampleRate) noexcept
    {
        return std::exp (-2.0 * 3.1415926535897932384626433832795 * cutoffHz / sampleRate);
    }

    float process (float x, double coeff) noexcept
    {
        const double y = double (x) - in + coeff * out;
        in = x;
        out = y;
        return static_cast<float> (y);
    }

    void reset() noexcept { in = out = 0.0; }
};

/** Stores a block's gain reduction for the meters (one atomic exchange per block). */
inline void publishReduction (std::atomic<float>& grDb, double smoothedReductionDb) noexcept
{
    grDb.exchange (static_cast<float> (smoothedReductionDb));
}

/** The two channels a module processes: channel 0 and, when present, channel 1; a
    one-channel block uses channel 0 for both. */
struct StereoPointers
{
    float* left;
    float* right;
    bool mono;

    explicit StereoPointers (juce::AudioBuffer<float>& buffer) noexcept
        : left (buffer.getNumChannels() > 0 ? buffer.getWritePointer (0) : nullptr)
        , right (buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : left)
        , mono (buffer.getNumChannels() < 2)
    {
    }
};

} // namespace kol::common
