#pragma once

#include <cmath>

namespace kol
{

namespace detail
{
/** Highest design frequency, as a fraction of the sample rate, that any designer accepts.
    Sections designed at or above half the rate turn unstable, so every designer limits its
    frequency here (or, for a low-pass cascade, passes the signal through). */
inline constexpr double maxDesignFraction = 0.49;

/** The design frequency limited below Nyquist; false when it cannot be designed at all
    (non-finite values or a rate that is not positive). */
inline bool guardDesignFrequency (double sampleRate, double& frequency) noexcept
{
    if (!std::isfinite (sampleRate) || !std::isfinite (frequency) || sampleRate <= 0.0)
        return false;

    frequency = std::fmin (std::fmax (frequency, 0.0), maxDesignFraction * sampleRate);
    return true;
}
} // namespace detail

/** One second-order IIR section (direct form I, double precision) with the cookbook
    designers. A new section passes its input through. */
struct Biquad
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    /** Bell at the centre frequency; exactly pass-through at 0 dB. State is kept. */
    void peaking (double sampleRate, double frequency, double q, double gainDb) noexcept;
    /** Low shelf with the cookbook slope; state is kept. */
    void lowShelf (double sampleRate, double frequency, double gainDb, double slope) noexcept;
    /** High shelf with the cookbook slope; state is kept. */
    void highShelf (double sampleRate, double frequency, double gainDb, double slope) noexcept;
    /** Makes the section a pass-through; state is kept. */
    void setIdentity() noexcept
    {
        b0 = 1.0;
        b1 = b2 = a1 = a2 = 0.0;
    }

    /** Linear magnitude of the section's response at a frequency. */
    double magnitudeAt (double sampleRate, double frequency) const noexcept;

    /** One step; the output is rounded to float. */
    float process (float input) noexcept
    {
        const double x = input;
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return static_cast<float> (y);
    }

    /** Clears the memories; coefficients stay. */
    void reset() noexcept { x1 = x2 = y1 = y2 = 0.0; }

    /** True when a non-finite value has reached the memories, or the output has run away
        beyond anything a signal reaches (+60 dBFS): a section whose coefficients a host
        jumps around every few samples near Nyquist can pump itself up without bound. */
    bool stateIsBroken() const noexcept
    {
        return !(std::abs (y1) + std::abs (y2) < runawayLimit) || !std::isfinite (x1 + x2);
    }

    /** Output magnitude above which the memories count as broken. */
    static constexpr double runawayLimit = 1.0e3;

private:
    void passUnity() noexcept;
    void designShelf (double sampleRate, double frequency, double gainDb, double slope, bool high) noexcept;
    /** The checks every gain designer starts with: guards the frequency, gives A = 10^(dB/40);
        false (and the section made pass-through) when there is nothing to design. */
    bool beginGainDesign (double sampleRate, double& frequency, double gainDb, bool shapeIsValid, double& A) noexcept;
    void setNormalised (double nb0, double nb1, double nb2, double a0, double na1, double na2) noexcept;
};

} // namespace kol
