#pragma once

#include <vector>

// Filters designed straight from the textbook formulas, written out here in the test code and
// independent of dsp/, so a module's output can be compared sample by sample with what the
// formulas give for the same settings.

namespace kol::test::reference
{

/** One section of order 1 or 2 (b2 = a2 = 0 for order 1), direct form I in double, the output
    rounded to float. */
struct Section
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    /** One step. */
    float process (float input);
    /** Linear magnitude at a frequency. */
    double magnitude (double sampleRate, double frequency) const;
};

/** Q of pole pair k (0-based, ascending) of a Butterworth filter of the order: 1 / (2 sin((2k+1)π/(2n))). */
double butterworthQ (int order, int k);

/** Second-order Butterworth-style high-pass or low-pass section of quality q (bilinear, matched at fc). */
Section secondOrderPass (double sampleRate, double cutoff, double q, bool highpass);
/** First-order high-pass or low-pass section (bilinear, matched at fc). */
Section firstOrderPass (double sampleRate, double cutoff, bool highpass);
/** Bell of the given gain and quality. */
Section peaking (double sampleRate, double frequency, double q, double gainDb);
/** Low shelf with the cookbook slope. */
Section lowShelf (double sampleRate, double frequency, double gainDb, double slope);
/** High shelf with the cookbook slope. */
Section highShelf (double sampleRate, double frequency, double gainDb, double slope);

/** Sections run in order, each output rounded to float before the next. */
class Cascade
{
public:
    /** Appends a Butterworth filter of the order: for odd orders the first-order section first,
        then the pole pairs in ascending Q. */
    Cascade& butterworth (int order, double sampleRate, double cutoff, bool highpass);
    /** Appends one section. */
    Cascade& add (const Section& section);

    /** Runs the signal through every section (state carries over between calls). */
    std::vector<float> run (const std::vector<float>& input);
    /** Magnitude in dB of the whole chain at a frequency. */
    double magnitudeDb (double sampleRate, double frequency) const;
    /** Number of sections. */
    int size() const { return int (sections.size()); }

private:
    std::vector<Section> sections;
};

/** Largest absolute difference between two signals; infinity when the lengths differ or a
    sample is not finite. */
double maxDifference (const std::vector<float>& a, const std::vector<float>& b);

} // namespace kol::test::reference
