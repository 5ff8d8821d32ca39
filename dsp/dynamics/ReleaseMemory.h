#pragma once

namespace kol::dynamics
{

/** A 0 .. 1 memory of sustained gain reduction that slides a release coefficient between a
    fast and a slow one: it charges towards 1 while the reduction is heavy and decays towards 0
    otherwise, both with the same one-pole coefficient. */
struct ReleaseMemory
{
    double value = 0.0;

    /** One sample: charge while `charging`, otherwise decay, with one coefficient. */
    void update (bool charging, double coeff) noexcept { value = coeff * value + (charging ? 1.0 - coeff : 0.0); }
    /** One sample of charging towards 1. */
    void charge (double coeff) noexcept { value = coeff * value + (1.0 - coeff); }
    /** One sample of decay towards 0. */
    void decay (double coeff) noexcept { value *= coeff; }

    /** The release coefficient between fast (empty memory) and slow (full memory). */
    double blend (double fastCoeff, double slowCoeff) const noexcept
    {
        return fastCoeff + value * (slowCoeff - fastCoeff);
    }

    void reset() noexcept { value = 0.0; }
};

} // namespace kol::dynamics
