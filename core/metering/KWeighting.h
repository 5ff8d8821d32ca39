#pragma once

namespace kol::metering
{

/** Normalised coefficients of one second-order section (a0 already divided out). */
struct SectionCoefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

/** The two K-weighting stages of one sample rate: a +4 dB high shelf near 1.7 kHz, then a
    high-pass near 38 Hz. Both are cookbook designs whose constants are fixed, so that every
    meter of the product reads the same value for the same signal. */
struct KWeightingDesign
{
    SectionCoefficients shelf; ///< stage 1
    SectionCoefficients highPass; ///< stage 2

    /** The design for a sample rate in Hz (all in double precision). */
    static KWeightingDesign forSampleRate (double sampleRate) noexcept;
};

/** The K-weighting filter of one channel: two direct-form-I sections in double precision,
    each output rounded to single precision, as the meters' reference readings assume.
    A new filter is a pass-through. */
class KWeightingFilter
{
public:
    /** Takes new coefficients and clears the memories. */
    void setDesign (const KWeightingDesign& newDesign) noexcept;

    /** Clears the memories; the coefficients stay. */
    void clear() noexcept;

    /** One input sample through both stages; returns the weighted sample. */
    float process (float input) noexcept
    {
        const float shelved = step (design.shelf, shelfMemory, input);
        return step (design.highPass, highPassMemory, shelved);
    }

    /** Weights a run of samples and writes each weighted sample squared (in double precision)
        to powers. A sample whose square is NaN or infinite would stay in the memories for good
        and freeze every loudness reading: the filter starts again from silence instead and the
        sample's power is 0. */
    void weighPowers (const float* input, double* powers, int numSamples) noexcept;

    /** The current coefficients. */
    const KWeightingDesign& currentDesign() const noexcept { return design; }

private:
    struct Memory
    {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    };

    static float step (const SectionCoefficients& c, Memory& m, float input) noexcept
    {
        const double x = input;
        const double y = c.b0 * x + c.b1 * m.x1 + c.b2 * m.x2 - c.a1 * m.y1 - c.a2 * m.y2;
        m.x2 = m.x1;
        m.x1 = x;
        m.y2 = m.y1;
        m.y1 = y;
        return static_cast<float> (y);
    }

    KWeightingDesign design;
    Memory shelfMemory, highPassMemory;
};

} // namespace kol::metering
