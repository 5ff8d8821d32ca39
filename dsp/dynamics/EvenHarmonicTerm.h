#pragma once

namespace kol::dynamics
{

/** The even-harmonic colour of the gain stage, one per channel: x + (x² - meanSquare)·amount,
    the mean square updated by x² first and the amount growing with the gain reduction.
    Subtracting the running mean square keeps the term free of lasting DC. */
struct EvenHarmonicTerm
{
    double meanSquare = 0.0;

    /** The constants of a block: the mean square's one-pole coefficient and the amount per dB
        of gain reduction, held as the coefficient times the amount (x² less the updated mean
        square is msCoeff·(x² - previous), so the term needs only the previous one). */
    struct Design
    {
        double msCoeff, scaledAmountPerDb;

        static Design of (double msCoeff, double amountPerDb) noexcept { return { msCoeff, msCoeff * amountPerDb }; }
    };

    /** x plus its term for x = input·gain and an amount of amountPerDb·reductionDb, arranged so
        that the gain, which a feedback loop produces last, passes one product, one square and
        one sum: (x - b·previous) + (b·input²)·gain², with b = msCoeff·amount. */
    double process (double input, double gain, const Design& d, double reductionDb) noexcept
    {
        const double x = input * gain;
        const double previous = meanSquare;
        meanSquare = d.msCoeff * meanSquare + (1.0 - d.msCoeff) * (x * x);
        const double b = d.scaledAmountPerDb * reductionDb;
        return (x - b * previous) + (b * (input * input)) * (gain * gain);
    }

    void reset() noexcept { meanSquare = 0.0; }
};

} // namespace kol::dynamics
