#pragma once

#include <complex>
#include <functional>
#include <vector>

// Expected equaliser responses, computed apart from the DSP code: each section is evaluated
// from its analogue prototype through the bilinear map, s = j·tan(πf/fs)/tan(πf0/fs), which is
// what the cookbook designers realise. Digital stages (smoothing poles) are given by their
// z-domain coefficients.

namespace kol::test::eqref
{

/** A cascade of sections; its response is evaluated at any rate. */
class Chain
{
public:
    /** Bell: (s² + s·A/Q + 1)/(s² + s/(A·Q) + 1), A = 10^(dB/40). */
    Chain& peaking (double hz, double q, double db);
    /** Low shelf of the given slope (A·(s² + √A/Q·s + A)/(A·s² + √A/Q·s + 1)). */
    Chain& lowShelf (double hz, double db, double slope);
    /** High shelf of the given slope (A·(A·s² + √A/Q·s + 1)/(s² + √A/Q·s + A)). */
    Chain& highShelf (double hz, double db, double slope);
    /** Second-order high-pass s²/(s² + s/Q + 1). */
    Chain& highPass2 (double hz, double q);
    /** Second-order low-pass 1/(s² + s/Q + 1). */
    Chain& lowPass2 (double hz, double q);
    /** First-order high-pass s/(s + 1). */
    Chain& highPass1 (double hz);
    /** First-order low-pass 1/(s + 1). */
    Chain& lowPass1 (double hz);
    /** A digital stage (b0 + b1·z⁻¹ + b2·z⁻²)/(1 + a1·z⁻¹ + a2·z⁻²). */
    Chain& digital (double b0, double b1, double b2, double a1, double a2);
    /** A constant linear gain. */
    Chain& gain (double linear);
    /** Appends every stage of another chain. */
    Chain& then (const Chain& other);

    /** Magnitude in dB at a frequency for a sample rate. */
    double db (double sampleRate, double hz) const;

private:
    using Stage = std::function<std::complex<double> (double sampleRate, double hz)>;
    Chain& analogue (double hz, std::function<std::complex<double> (std::complex<double>)> prototype);
    std::vector<Stage> stages;
};

} // namespace kol::test::eqref
