#pragma once

#include <cmath>

namespace kol::metering
{

/** Taps of the true-peak interpolator: a Hann-windowed sinc, rounded to float, in two phases
    (k = 0..11 applied to the newest .. oldest sample); the other two phases are these in
    reverse order. */
struct TruePeakTaps
{
    static constexpr int numTaps = 12;
    static constexpr int numPhases = 4;

    /** The point 1/8 of a sample after the sample six before the newest (reversed: 7/8). */
    static constexpr float outerPhase[numTaps]
        = { -2.2196482e-05f, 0.0021055394f, -0.008765921f, 0.022570226f, -0.050529867f, 0.13203527f, 0.97345215f,
              -0.09915326f, 0.041338343f, -0.018215206f, 0.0065620416f, -0.0012255736f };
    /** The point 3/8 of a sample after it (reversed: 5/8). */
    static constexpr float innerPhase[numTaps]
        = { -0.0005022813f, 0.007889616f, -0.027524287f, 0.066943265f, -0.15014781f, 0.45804256f, 0.7766791f,
              -0.18733856f, 0.081812404f, -0.035067827f, 0.011449095f, -0.0014517942f };
};

namespace detail
{
/** Tap k of every phase side by side, so that the four sums run as one vector operation; each
    lane still adds k = 0..11 in order, so the results are those of four scalar sums. */
struct PhaseMatrix
{
    float taps[TruePeakTaps::numTaps][TruePeakTaps::numPhases];
};

constexpr PhaseMatrix makePhaseMatrix()
{
    PhaseMatrix m {};
    for (int k = 0; k < TruePeakTaps::numTaps; ++k)
    {
        const int mirrored = TruePeakTaps::numTaps - 1 - k;
        m.taps[k][0] = TruePeakTaps::outerPhase[k];
        m.taps[k][1] = TruePeakTaps::innerPhase[k];
        m.taps[k][2] = TruePeakTaps::innerPhase[mirrored];
        m.taps[k][3] = TruePeakTaps::outerPhase[mirrored];
    }
    return m;
}

inline constexpr PhaseMatrix phaseMatrix = makePhaseMatrix();
} // namespace detail

/** The true peak of up to two channels: every input sample is interpolated at four points
    (1/8, 3/8, 5/8 and 7/8 of a sample between its neighbours) by a 12-tap polyphase filter in
    single precision, and the largest magnitude seen is kept until cleared. One maximum serves
    both channels. */
class TruePeakDetector
{
public:
    static constexpr int numTaps = TruePeakTaps::numTaps;
    static constexpr int numPhases = TruePeakTaps::numPhases;
    static constexpr int maxChannels = 2;

    /** Pushes one sample of a channel (0 or 1) and raises the maximum to its four interpolated
        magnitudes. NaN interpolations are ignored. */
    void push (int channel, float sample) noexcept { pushBlock (channel, &sample, 1); }

    /** Pushes a run of samples of a channel (0 or 1), as many push calls would. */
    void pushBlock (int channel, const float* samples, int numSamples) noexcept;

    /** The largest interpolated magnitude since the last clearMaximum (linear). */
    float maximum() const noexcept { return runningMaximum; }

    /** Starts the maximum again at 0; the histories stay, so the next samples are
        interpolated from the earlier signal. */
    void clearMaximum() noexcept { runningMaximum = 0.0f; }

    /** Clears the sample histories of both channels. */
    void clearHistory() noexcept;

    /** The four interpolated points of a channel's current history: outer, inner, inner
        reversed, outer reversed (1/8, 3/8, 5/8 and 7/8 of a sample between the samples six and
        five before the newest). */
    void interpolate (int channel, float (&phases)[numPhases]) const noexcept;

private:
    static void accumulate (const float* newestFirst, float (&phases)[numPhases]) noexcept
    {
        float sums[numPhases] = {};
        for (int k = 0; k < numTaps; ++k)
            for (int p = 0; p < numPhases; ++p)
                sums[p] += detail::phaseMatrix.taps[k][p] * newestFirst[k];

        for (int p = 0; p < numPhases; ++p)
            phases[p] = sums[p];
    }

    /** The newest numTaps samples of a channel, newest first. */
    struct History
    {
        float newestFirst[numTaps] = {};
    };

    /** Samples interpolated per pass over the line. */
    static constexpr int lineCapacity = 256;

    void interpolateLine (int numSamples) noexcept;

    History histories[maxChannels];
    float runningMaximum = 0.0f;

    // The last numTaps - 1 samples of the history (oldest first) followed by the run being
    // measured, so that every interpolation reads one contiguous window and the loop over the
    // run vectorizes across samples.
    float line[numTaps - 1 + lineCapacity] = {};
};

} // namespace kol::metering
