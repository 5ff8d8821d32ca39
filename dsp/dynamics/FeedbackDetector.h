#pragma once

#include <algorithm>
#include <cmath>

namespace kol::dynamics
{

/** The linked detector of the feedback designs: it senses each channel's previous gain-reduced
    sample and takes the larger magnitude. A one-channel block lets channel 0 stand for both. */
struct FeedbackDetector
{
    double sample[2] {};

    /** The magnitude the detector senses for the next sample. */
    double magnitude (bool mono) const noexcept
    {
        return mono ? std::abs (sample[0]) : std::max (std::abs (sample[0]), std::abs (sample[1]));
    }

    void reset() noexcept { sample[0] = sample[1] = 0.0; }
    bool isFinite() const noexcept { return std::isfinite (sample[0] + sample[1]); }
};

} // namespace kol::dynamics
