#pragma once

#include "dsp/primitives/Biquad.h"

namespace kol::detail
{

/** Section layout of a Butterworth filter of one order. */
struct ButterworthOrder
{
    int order;
    int numBiquads;
    bool hasFirstOrder;
    double qs[4];
};

/** Pole-pair Qs by order (2, 3, 4, 6, 8); any other order is a single first-order section. */
inline constexpr ButterworthOrder butterworthQs[] = {
    { 2, 1, false, { 0.70710678, 0, 0, 0 } },
    { 3, 1, true, { 1.0, 0, 0, 0 } },
    { 4, 2, false, { 0.5411961, 1.30656296, 0, 0 } },
    { 6, 3, false, { 0.51763809, 0.70710678, 1.93185165, 0 } },
    { 8, 4, false, { 0.50979558, 0.60134489, 0.89997622, 2.56291545 } },
};

/** The first-order section of a cascade: normalised coefficients and its memory. */
struct FirstOrderSection
{
    double b0 = 1.0, b1 = 0.0, a1 = 0.0, x1 = 0.0, y1 = 0.0;

    float process (float input) noexcept
    {
        const double x = input;
        const double y = b0 * x + b1 * x1 - a1 * y1;
        x1 = x;
        y1 = y;
        return static_cast<float> (y);
    }

    /** Linear magnitude at a frequency. */
    double magnitudeAt (double sampleRate, double frequency) const noexcept;
};

/** Butterworth high-pass or low-pass of selectable order: up to four second-order sections
    and one first-order section. A new cascade passes its input through. */
struct ButterworthCascade
{
    Biquad biquads[4];
    FirstOrderSection firstOrder;
    int numBiquads = 0;
    bool hasFirstOrder = false;

    /** Designs the whole cascade and clears its state. A low-pass at or above the highest
        design frequency passes the signal through; a high-pass there is limited to it. */
    void design (int order, double sampleRate, double cutoff, bool highpass) noexcept;

    /** First-order section, then the second-order sections in order; float between stages. */
    float process (float input) noexcept
    {
        float y = input;
        if (hasFirstOrder)
            y = firstOrder.process (y);
        for (int k = 0; k < numBiquads; ++k)
            y = biquads[k].process (y);
        return y;
    }

    /** Clears all memories, whether in use or not. */
    void reset() noexcept;

    /** Linear magnitude of the sections in use. */
    double magnitudeAt (double sampleRate, double frequency) const noexcept;

    /** True when a non-finite value has reached a memory in use. */
    bool stateIsBroken() const noexcept;
};

} // namespace kol::detail
