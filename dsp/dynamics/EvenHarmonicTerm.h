#pragma once

namespace kol::dynamics
{

/** The even-harmonic colour of the gain stage, one per channel: adds (x² - mean of x²) scaled
    by an amount that grows with gain reduction. Subtracting the running mean square keeps the
    term free of lasting DC. */
struct EvenHarmonicTerm
{
    double meanSquare = 0.0;

    /** x plus its even-harmonic term, x + (x² - meanSquare)·amount with the mean square
        updated by x² first; `msCoeff` is the mean-square one-pole coefficient. */
    double process (double x, double msCoeff, double amount) noexcept
    {
        const double x2 = x * x;
        const double previous = meanSquare;
        meanSquare = msCoeff * meanSquare + (1.0 - msCoeff) * x2;
        // x² less the updated mean square is msCoeff·(x² - previous), so the output need not
        // wait for the update.
        const double b = msCoeff * amount;
        return (x - b * previous) + b * x2;
    }

    /** The constants of a block: the mean square's one-pole coefficient and the amount per dB
        of gain reduction, held as msCoeff times the amount, the term's factor against the
        previous mean square (x² less the updated mean square is msCoeff·(x² - previous)). */
    struct Design
    {
        double msCoeff, scaledAmountPerDb;

        static Design of (double msCoeff, double amountPerDb) noexcept { return { msCoeff, msCoeff * amountPerDb }; }
    };

    /** x + (x² - meanSquare)·amount for x = input·gain and an amount of amountPerDb·reductionDb,
        the mean square updated by x² first; arranged so that the gain, which a feedback loop
        produces last, passes one product, one square and one sum:
        (x - b·previous) + (b·input²)·gain² with b = msCoeff·amount. */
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
