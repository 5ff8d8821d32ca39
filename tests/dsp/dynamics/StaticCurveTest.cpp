// Steady-state gain reduction (and, where the output is not DC-blocked away, the output level)
// of every model, one table. Feed-forward designs are checked against their static curve; for
// the feedback designs the expected value is the fixed point of the loop (the reduction that
// the reduced signal asks for), solved numerically here.

#include "DynamicsRig.h"

#include "dsp/dynamics/Altec436cModule.h"
#include "dsp/dynamics/Dbx160Module.h"
#include "dsp/dynamics/Dbx160xModule.h"
#include "dsp/dynamics/Fairchild670CompModule.h"
#include "dsp/dynamics/La2aOptoCompModule.h"
#include "dsp/dynamics/Neve2254CompModule.h"
#include "dsp/dynamics/Neve2264LimiterModule.h"
#include "dsp/dynamics/Neve33609CompModule.h"
#include "dsp/dynamics/Pye4060Module.h"
#include "dsp/dynamics/Ssl9kjDynModule.h"
#include "dsp/dynamics/SslgCompressorModule.h"
#include "dsp/dynamics/Urei1176CompModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace
{
using namespace kol::test;

constexpr double fs = DynamicsRig::sampleRate;
constexpr double pi = 3.14159265358979323846;

double db (double x)
{
    return 20.0 * std::log10 (x);
}
double fromDb (double d)
{
    return std::pow (10.0, d / 20.0);
}
// The knee reaches w dB to either side of the threshold and meets both straight parts: at over = w
// the curve gives slope * 4w² / 4w = slope * w. At the threshold, slope 0.5 and w = 3 give 0.5 * 9
// / 12 = 0.375 dB.
double softKnee (double over, double slope, double w)
{
    if (over <= -w)
        return 0.0;
    if (over >= w)
        return slope * over;
    return slope * (over + w) * (over + w) / (4.0 * w);
}
// Quadratic just above the threshold, then close to the line k * (over - knee): 10 dB over with k
// = 1 and knee 0.7 gives 9.35 dB. In the feedback rows, over is taken from the reduced level, so
// the result feeds back into its own argument.
double ratioKnee (double over, double k, double knee)
{
    return over > 0.0 ? k * over * over / (over + knee) : 0.0;
}
/** Magnitude gain at half the sample rate of the one-pole high-pass x - lowpass(x) with
    coefficient exp(-2π·fc/fs), as the detector and input filters are built. */
double highPassAtNyquist (double fc)
{
    // An input that flips sign each sample sits at half the sample rate, where the low-pass passes
    // (1 - h) / (1 + h). One minus that is 2h / (1 + h), slightly below 1.
    const double h = std::exp (-2.0 * pi * fc / fs);
    return 2.0 * h / (1.0 + h);
}
/** The output DC blocker's magnitude gain at half the sample rate. */
double dcBlockerAtNyquist (double fc)
{
    // The blocker is y = x - previous x + c * previous y. With alternating signs the two inputs
    // add up to 2x and the feedback turns negative, which gives 2 / (1 + c), slightly above 1.
    return 2.0 / (1.0 + std::exp (-2.0 * pi * fc / fs));
}

double la2aSaturate (double x)
{
    // The 0.05 bias makes the curve bend differently for the two signs, and subtracting tanh(0.05)
    // keeps zero at zero. Dividing by 0.6 brings small signals back near unity gain; an input of 1
    // gives about 0.8695.
    return double (float (std::tanh (0.05 + 0.6 * x) - std::tanh (0.05))) / 0.6;
}

// One row of the table. It holds a factory instead of a module, so the test builds a new one when
// it reaches the row, and the expected values are functions that are evaluated only after the run.
struct StaticCase
{
    const char* name;
    std::function<std::unique_ptr<kol::Module>()> make;
    std::vector<std::pair<const char*, float>> settings;
    bool alternatingInput; // else DC
    double amplitude;
    double seconds;
    std::function<double()> expectedGr;
    std::function<double()> expectedOutput; // magnitude of the output; empty: not checked
};

template <typename T> std::function<std::unique_ptr<kol::Module>()> make()
{
    return [] { return std::make_unique<T>(); };
}

/** dbx output: the gain stage plus its two colours, which scale with reduction. */
double dbxOutput (double x, double gr, double outputDb)
{
    const double y = x * fromDb (-gr) * fromDb (outputDb);
    // The cubic and the signed square term both vanish without reduction and reach full strength
    // at 30 dB.
    return y + (0.005 * y * y * y + 0.00075 * y * std::abs (y)) * (gr / 30.0);
}

std::vector<StaticCase> cases()
{
    // This level reads -18 dBFS, which is 20 dB over only when the threshold control is at -20,
    // that is -38 dBFS. The next one reads -8 dBFS, 10 dB over the threshold at control 0.
    const double dbxAt20Over = fromDb (-18.0) / 1.2; // RMS detector reads 1.2 × the DC level
    const double dbxAt10Over = fromDb (-8.0) / 1.2;

    // LA-2A in compress mode with the envelope held 10 dB over its -30 dBFS threshold (100 %
    // peak reduction): the input whose saturated, reduced level is -20 dBFS.
    const double la2aCompressAt10Over = []
    {
        // 10 dB over with knee 1.2 asks for 1.857143 * 100 / 11.2, about 16.58 dB. The detector
        // sees the reduced level of -20 dBFS, so the saturated input must lie that much higher, at
        // about -3.42 dBFS.
        const double want = fromDb (-20.0 + 1.857143 * 100.0 / 11.2);
        // Bisection: the saturator rises steadily, from 0 at 0 to about 1.15 at 1.5, so the wanted
        // 0.675 lies in between. A hundred halvings use up the precision of a double.
        double lo = 0.0, hi = 1.5;
        for (int i = 0; i < 100; ++i)
            (la2aSaturate (0.5 * (lo + hi)) < want ? lo : hi) = 0.5 * (lo + hi);
        return 0.5 * (lo + hi);
    }();

    // Rows with a plain product check feed-forward curves: -1:1 has slope 2, so 10 dB over gives
    // 20 dB. The expander row 10 dB under expects 15 dB, taking -68 to -83 dBFS; at that slope 30
    // dB under would ask for 45 dB, so the next row shows the 30 dB range. A feedback limiter with
    // slope 60 settles where r = 60 * (over - r), hence the 60 / 61: an input 6 dB over ends at
    // about 5.9 dB.
    return {
        // dbx 160: threshold control 0 is -18 dBFS.
        { "dbx160 inf:1, 20 dB over: 120:1, not a hard limit", make<kol::Dbx160Module>(),
            { { "threshold", -20.0f }, { "ratio", 8.0f } }, false, dbxAt20Over, 2.0, [] { return 20.0 * 0.9916667; },
            {} },
        { "dbx160 4:1, 10 dB over, output +6 dB", make<kol::Dbx160Module>(),
            { { "ratio", 4.0f }, { "outputGain", 6.0f } }, false, dbxAt10Over, 2.0, [] { return 7.5; },
            [=] { return dbxOutput (dbxAt10Over, 7.5, 6.0); } },
        { "dbx160 2:1 at threshold: inside the 0.5 dB knee", make<kol::Dbx160Module>(), { { "ratio", 2.0f } }, false,
            fromDb (-18.0) / 1.2, 2.0, [] { return 0.5 * 0.25 / 2.0; }, {} },
        { "dbx160 1:1: no reduction", make<kol::Dbx160Module>(), { { "ratio", 0.0f } }, false, dbxAt20Over * 10.0, 2.0,
            [] { return 0.0; }, [=] { return dbxAt20Over * 10.0; } },
        { "dbx160X -1:1, 10 dB over: output ends 10 dB under threshold", make<kol::Dbx160xModule>(),
            { { "ratio", 9.0f } }, false, dbxAt10Over, 2.0, [] { return 20.0; },
            [=] { return dbxOutput (dbxAt10Over, 20.0, 0.0); } },
        { "dbx160X -5:1, 10 dB over", make<kol::Dbx160xModule>(), { { "ratio", 7.0f } }, false, dbxAt10Over, 2.0,
            [] { return 12.0; }, {} },
        { "dbx160X 2:1 at threshold, Over Easy (5 dB knee)", make<kol::Dbx160xModule>(), { { "ratio", 1.0f } }, false,
            fromDb (-18.0) / 1.2, 2.0, [] { return 0.5 * 25.0 / 20.0; }, {} },
        { "dbx160X 2:1 at threshold, hard knee", make<kol::Dbx160xModule>(),
            { { "ratio", 1.0f }, { "overEasy", 0.0f } }, false, fromDb (-18.0) / 1.2, 2.0,
            [] { return 0.5 * 0.25 / 2.0; }, {} },
        // Pye 4060: threshold 8 dBm is -14 dBFS; expander threshold -40 dB is -58 dBFS.
        { "Pye LIM, 10 dB over", make<kol::Pye4060Module>(), { { "ratio", 4.0f } }, false, fromDb (-4.0), 1.0,
            [] { return 10.0; }, [] { return fromDb (-14.0); } },
        { "Pye 3:1, 10 dB over", make<kol::Pye4060Module>(), { { "ratio", 2.0f } }, false, fromDb (-4.0), 1.0,
            [] { return 10.0 * (1.0 - 1.0 / 3.0); }, {} },
        { "Pye expander, 10 dB under its threshold", make<kol::Pye4060Module>(),
            { { "gateOn", 1.0f }, { "gateThreshold", -40.0f } }, false, fromDb (-68.0), 1.0, [] { return 15.0; },
            [] { return fromDb (-83.0); } },
        { "Pye expander, 30 dB under: the 30 dB range", make<kol::Pye4060Module>(),
            { { "gateOn", 1.0f }, { "gateThreshold", -40.0f } }, false, fromDb (-88.0), 1.0, [] { return 30.0; }, {} },
        { "Pye expander off: nothing below threshold", make<kol::Pye4060Module>(), { { "gateThreshold", -40.0f } },
            false, fromDb (-88.0), 1.0, [] { return 0.0; }, [] { return fromDb (-88.0); } },
        // SSL 4000 G.
        { "SSLG threshold -10, 4:1, DC 1.0", make<kol::SslgCompressorModule>(),
            { { "threshold", -10.0f }, { "ratio", 1.0f } }, false, 1.0, 1.0, [] { return 7.5; },
            [] { return 0.4193; } },
        { "SSLG 2:1 at threshold: the 3 dB knee", make<kol::SslgCompressorModule>(), { { "ratio", 0.0f } }, false, 1.0,
            1.0, [] { return 0.5 * 9.0 / 12.0; }, {} },
        { "SSLG 10:1, makeup 5, mix 50 %", make<kol::SslgCompressorModule>(),
            { { "threshold", -10.0f }, { "ratio", 2.0f }, { "makeup", 5.0f }, { "mix", 50.0f } }, false, 1.0, 1.0,
            [] { return 9.0; },
            []
            {
                // 10 dB over at 10:1 is 9 dB of reduction, and 5 dB of makeup leaves -4 dB, about
                // 0.631. The colour lowers that to about 0.6246; half of it plus half of the dry
                // 1.0 is about 0.812.
                const double y = fromDb (-9.0 + 5.0);
                return 0.5 * y / (1.0 + 0.0018 * 9.0 * y) + 0.5;
            } },
        // SSL 9000 J: automatic makeup restores the reduction of a full-scale signal.
        { "9KJ threshold -20, 4:1, peak: 15 dB and makeup 15", make<kol::Ssl9kjDynModule>(),
            { { "threshold", -20.0f }, { "ratio", 4.0f }, { "peak", 1.0f } }, false, 1.0, 1.0, [] { return 15.0; },
            [] { return 1.0; } },
        { "9KJ threshold -20, 4:1, RMS reads 1.2 × RMS", make<kol::Ssl9kjDynModule>(),
            { { "threshold", -20.0f }, { "ratio", 4.0f } }, false, 1.0, 1.0, [] { return 0.75 * (db (1.2) + 20.0); },
            [] { return fromDb (15.0 - 0.75 * (db (1.2) + 20.0)); } },
        { "9KJ ratio 20: a true limiter", make<kol::Ssl9kjDynModule>(),
            { { "threshold", -10.0f }, { "ratio", 20.0f }, { "peak", 1.0f } }, false, 1.0, 1.0, [] { return 10.0; },
            [] { return 1.0; } },
        { "9KJ ratio 1: neither reduction nor makeup", make<kol::Ssl9kjDynModule>(),
            { { "threshold", -20.0f }, { "ratio", 1.0f } }, false, 1.0, 1.0, [] { return 0.0; }, [] { return 1.0; } },
        { "9KJ threshold +10: no makeup", make<kol::Ssl9kjDynModule>(), { { "threshold", 10.0f }, { "ratio", 4.0f } },
            false, 0.5, 1.0, [] { return 0.0; }, [] { return 0.5; } },
        // Neve family: compressor control -8 is -20 dBFS; recovery 100 ms for a quick settle.
        { "2254 comp 2:1, control -8, 0 dBFS", make<kol::Neve2254CompModule>(),
            { { "compThresholdDb", -8.0f }, { "compRatio", 1.0f }, { "compRecoveryMs", 0.0f } }, false, 1.0, 3.0,
            [] { return solveFixedPoint ([] (double r) { return ratioKnee (0.0 - r + 20.0, 1.0, 0.7); }, 0.0, 100.0); },
            {} },
        { "2254 comp 6:1 (k = 5), control -8, 0 dBFS", make<kol::Neve2254CompModule>(),
            { { "compThresholdDb", -8.0f }, { "compRatio", 4.0f }, { "compRecoveryMs", 0.0f } }, false, 1.0, 3.0,
            [] { return solveFixedPoint ([] (double r) { return ratioKnee (0.0 - r + 20.0, 5.0, 0.7); }, 0.0, 100.0); },
            {} },
        { "2254 limiter at 4 dB, +10 dBFS", make<kol::Neve2254CompModule>(),
            { { "compIn", 0.0f }, { "limIn", 1.0f }, { "limThresholdDb", 4.0f }, { "limRecoveryMs", 0.0f } }, false,
            fromDb (10.0), 3.0, [] { return 60.0 * 6.0 / 61.0; }, {} },
        { "2254 limiter does not see the makeup", make<kol::Neve2254CompModule>(),
            { { "compIn", 0.0f }, { "limIn", 1.0f }, { "limThresholdDb", 4.0f }, { "compMakeupDb", 10.0f } }, true, 1.0,
            1.0, [] { return 0.0; }, [] { return fromDb (10.0) * dcBlockerAtNyquist (4.0); } },
        { "33609 comp 2:1, control -8, 0 dBFS", make<kol::Neve33609CompModule>(),
            { { "compThresholdDb", -8.0f }, { "compRatio", 1.0f }, { "compRecoveryMs", 0.0f } }, false, 1.0, 3.0,
            [] { return solveFixedPoint ([] (double r) { return ratioKnee (0.0 - r + 20.0, 1.0, 0.7); }, 0.0, 100.0); },
            {} },
        { "33609 limiter senses the output after makeup", make<kol::Neve33609CompModule>(),
            { { "compIn", 0.0f }, { "limIn", 1.0f }, { "limLevelDb", 4.0f }, { "limRecoveryMs", 0.0f },
                { "compMakeupDb", 10.0f } },
            true, 1.0, 3.0, [] { return 60.0 * (6.0 + db (dcBlockerAtNyquist (4.0))) / 61.0; },
            [] { return fromDb (4.0 + (6.0 + db (dcBlockerAtNyquist (4.0))) / 61.0); } },
        { "2264 comp 2:1 through the 40 Hz detector high-pass, output clipped", make<kol::Neve2264LimiterModule>(),
            { { "compThresholdDb", -8.0f }, { "compRatio", 1.0f }, { "compRecoveryMs", 0.0f } }, true, 1.0, 3.0,
            []
            {
                // Control -8 puts the threshold at -20 dBFS, hence the + 20, and the detector
                // high-pass takes a little off the sensed level. With k = 1 the loop settles near
                // 9.7 dB, about half of the 20 dB overshoot, as a 2:1 ratio should.
                return solveFixedPoint ([] (double r)
                    { return ratioKnee (db (highPassAtNyquist (40.0)) - r + 20.0, 1.0, 0.7); },
                    0.0, 100.0);
            },
            []
            {
                const double r = solveFixedPoint ([] (double x)
                    { return ratioKnee (db (highPassAtNyquist (40.0)) - x + 20.0, 1.0, 0.7); },
                    0.0, 100.0);
                const double y = fromDb (-r);
                // An alternating signal has a constant square, so each channel's mean square
                // settles at y² and the two add up to 2y². The ceiling depends on the level before
                // the DC blocker, while tanh acts after it.
                const double ceiling = 2.5 * (1.0 - 0.04 * std::min (1.0, 2.0 * y * y));
                return ceiling * std::tanh (y * dcBlockerAtNyquist (4.0) / ceiling);
            } },
        { "2264 limiter at 4 dB, +10 dBFS", make<kol::Neve2264LimiterModule>(),
            { { "compIn", 0.0f }, { "limIn", 1.0f }, { "limThresholdDb", 4.0f }, { "limRecoveryMs", 0.0f } }, true,
            fromDb (10.0), 3.0, [] { return 60.0 * (6.0 + db (highPassAtNyquist (40.0))) / 61.0; }, {} },
        { "2264 never smooths toward more than 40 dB, never above 2.5 out", make<kol::Neve2264LimiterModule>(),
            { { "compThresholdDb", -20.0f }, { "compRatio", 4.0f }, { "compRecoveryMs", 0.0f },
                { "compMakeupDb", 20.0f } },
            true, 25.0, 3.0, [] { return 40.0; },
            []
            {
                // With 40 dB off, 25 becomes 0.25; the loop would still ask for more than 90 dB
                // there, so the cap decides. The ceiling is 2.5 * (1 - 0.04 * 0.125) = 2.4875, and
                // 20 dB of makeup drives the clipper with about 2.5, which gives roughly 1.9 out.
                const double y = 25.0 * fromDb (-40.0);
                const double ceiling = 2.5 * (1.0 - 0.04 * std::min (1.0, 2.0 * y * y));
                return ceiling * std::tanh (y * 10.0 * dcBlockerAtNyquist (4.0) / ceiling);
            } },
        // LA-2A: the threshold is -0.3 dB per % of peak reduction (100 % is -30 dBFS).
        { "LA-2A compress, 100 %, envelope 10 dB over", make<kol::La2aOptoCompModule>(),
            { { "peakReduction", 100.0f } }, false, la2aCompressAt10Over, 30.0, [] { return 1.857143 * 100.0 / 11.2; },
            {} },
        { "LA-2A limit, 100 %, 0 dBFS", make<kol::La2aOptoCompModule>(),
            { { "mode", 1.0f }, { "peakReduction", 100.0f } }, false, 1.0, 30.0,
            []
            {
                // 100 % puts the threshold at -30 dBFS, and full scale is saturated to about -1.2
                // dB before the detector. The loop settles near 26.6 dB, so the 40 dB limit bounds
                // the function without deciding the result.
                return solveFixedPoint ([] (double r)
                    { return std::min (40.0, ratioKnee (db (la2aSaturate (1.0)) - r + 30.0, 19.0, 1.2)); },
                    0.0, 100.0);
            },
            {} },
        { "LA-2A peak reduction 50 %, compress", make<kol::La2aOptoCompModule>(), { { "peakReduction", 50.0f } }, false,
            1.0, 30.0,
            []
            {
                // 50 % is a threshold of -15 dBFS. The reduction settles near 8.3 dB, with the
                // reduced signal about 5.5 dB over.
                return solveFixedPoint ([] (double r)
                    { return ratioKnee (db (la2aSaturate (1.0)) - r + 15.0, 1.857143, 1.2); },
                    0.0, 100.0);
            },
            {} },
        { "LA-2A 30 %, compress: 9 dB under full scale", make<kol::La2aOptoCompModule>(),
            { { "peakReduction", 30.0f } }, false, 1.0, 30.0,
            []
            {
                // 30 % is a threshold of -9 dBFS, and the result is near 4.5 dB.
                return solveFixedPoint (
                    [] (double r) { return ratioKnee (db (la2aSaturate (1.0)) - r + 9.0, 1.857143, 1.2); }, 0.0, 100.0);
            },
            {} },
        { "LA-2A 0 % (the default): full scale is never reduced", make<kol::La2aOptoCompModule>(), {}, false, 0.999,
            5.0, [] { return 0.0; }, {} },
        // Fairchild 670: threshold in dBFS, knee from the DC threshold.
        { "670 position 1, threshold -20, knee 4", make<kol::Fairchild670CompModule>(),
            { { "acThresholdDb", -20.0f }, { "timeConstant", 0.0f } }, false, 0.5, 6.0,
            []
            {
                // The input 0.5 first passes tanh (0.5 * x) / 0.5, which gives about 0.49 or -6.2
                // dB, 13.8 dB over the threshold. The steep k then leaves the reduced signal about
                // 1.9 dB over, at a reduction near 11.9 dB.
                return solveFixedPoint ([] (double r)
                    { return ratioKnee (db (std::tanh (0.5 * 0.5) / 0.5) - r + 20.0, 18.999996, 4.0); },
                    0.0, 100.0);
            },
            {} },
        { "670 hardest knee (DC threshold +15), input -20 dB drives 0.9", make<kol::Fairchild670CompModule>(),
            { { "acThresholdDb", -30.0f }, { "dcThresholdDb", 15.0f }, { "inputGainDb", -20.0f },
                { "timeConstant", 0.0f } },
            false, 3.0, 6.0,
            []
            {
                // 3.0 at -20 dB of input gain is 0.3, and the drive of 0.9 replaces the 0.5 of the
                // row above. The narrower knee of 0.5 leaves only about 1.3 dB over the threshold.
                return solveFixedPoint ([] (double r)
                    { return ratioKnee (db (std::tanh (0.3 * 0.9) / 0.9) - r + 30.0, 18.999996, 0.5); },
                    0.0, 100.0);
            },
            {} },
        // UREI 1176LN: threshold -20 dBFS, all buttons -24.
        { "1176 ratio 4 (k = 3)", make<kol::Urei1176CompModule>(),
            { { "ratio", 0.0f }, { "attackUs", 20.0f }, { "releaseMs", 50.0f } }, false, 1.0, 2.0,
            [] { return solveFixedPoint ([] (double r) { return ratioKnee (0.0 - r + 20.0, 3.0, 1.5); }, 0.0, 100.0); },
            {} },
        { "1176 ratio 20 (k = 19), input +20 dB", make<kol::Urei1176CompModule>(),
            { { "ratio", 3.0f }, { "inputDb", 20.0f }, { "attackUs", 20.0f }, { "releaseMs", 50.0f } }, false, 0.1, 2.0,
            []
            { return solveFixedPoint ([] (double r) { return ratioKnee (0.0 - r + 20.0, 19.0, 1.5); }, 0.0, 100.0); },
            {} },
        { "1176 all buttons: k = 19.17 over -24 dBFS", make<kol::Urei1176CompModule>(),
            { { "allButtons", 1.0f }, { "attackUs", 20.0f }, { "releaseMs", 50.0f } }, false, 0.5, 2.0,
            []
            {
                // 0.9583333 is 1 - 1/24. The divisor is 0.05 and not the remaining 0.0417, the
                // same lower bound NeveReference puts under 1 - u, so k is 19.17 instead of 23.
                return solveFixedPoint (
                    [] (double r) { return ratioKnee (db (0.5) - r + 24.0, 0.9583333 / 0.05, 1.5); }, 0.0, 100.0);
            },
            {} },
        // Altec 436C: threshold control t is t - 24 dBFS with feedback factor t/8 + 1.
        { "436C defaults (-8 dBFS, factor 3), 0 dBFS", make<kol::Altec436cModule>(), {}, true, 1.0, 6.0,
            []
            {
                // The alternating input loses a little in the 20 Hz input high-pass before the
                // gain stage.
                const double a = highPassAtNyquist (20.0);
                return solveFixedPoint (
                    [=] (double r)
                    {
                        const double y = a * fromDb (-r);
                        // The detector reads the signal after its cubic colour, which grows with
                        // r, so r appears both in the gain and in the colour. The + 8 is the
                        // threshold of -8 dBFS, control 16, whose feedback factor is 16 / 8 + 1 =
                        // 3.
                        return std::min (30.0, 3.0 * softKnee (db (y - 0.012 * r / 30.0 * y * y * y) + 8.0, 1.0, 10.0));
                    },
                    0.0, 100.0);
            },
            {} },
        { "436C threshold 0, volume 10 (+15 dB)", make<kol::Altec436cModule>(),
            { { "threshold", 0.0f }, { "volume", 10.0f } }, true, 0.5, 6.0,
            []
            {
                // Volume acts ahead of the detector: 15 dB turns 0.5 into about 2.81, and the loop
                // has to reduce that.
                const double a = 0.5 * fromDb (15.0) * highPassAtNyquist (20.0);
                return solveFixedPoint (
                    [=] (double r)
                    {
                        const double y = a * fromDb (-r);
                        // Control 0 means a threshold of -24 dBFS and a factor of 1, so no
                        // multiplier appears.
                        return std::min (30.0, softKnee (db (y - 0.012 * r / 30.0 * y * y * y) + 24.0, 1.0, 10.0));
                    },
                    0.0, 100.0);
            },
            {} },
        { "436C ceiling: 30 dB and the full cubic term", make<kol::Altec436cModule>(), { { "volume", 10.0f } }, true,
            10.0, 6.0, [] { return 30.0; },
            []
            {
                // At 30 dB the signal is about 1.78, or 1.71 after the colour. That is still more
                // than 12 dB over -8 dBFS, and with factor 3 the loop would ask for about 38 dB,
                // so the ceiling holds and no solving is needed.
                const double y = 10.0 * fromDb (15.0) * highPassAtNyquist (20.0) * fromDb (-30.0);
                return y - 0.012 * y * y * y;
            } },
    };
}
} // namespace

TEST (DynamicsStaticCurves, SteadyStateReductionAndOutput)
{
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.name);
        DynamicsRig rig (c.make());
        for (const auto& [name, value] : c.settings)
            rig.set (name, value);

        const float a = float (c.amplitude);
        // Each row gives its own duration, long enough for its slowest envelope to settle; a
        // shorter run would compare a value still on the move.
        rig.runFor (c.alternatingInput ? alternating (a) : constant (a), c.seconds);

        EXPECT_NEAR (rig.gr(), c.expectedGr(), 0.01);
        if (c.expectedOutput)
        {
            const double expected = c.expectedOutput();
            // The magnitude is compared because an alternating run may end on either sign. The
            // tolerance is absolute up to an output of 1 and relative above it.
            for (int ch = 0; ch < 2; ++ch)
                EXPECT_NEAR (std::abs (rig.lastOutput (ch)), expected, 2.0e-4 * std::max (1.0, expected));
        }
    }
}

TEST (DynamicsStaticCurves, SaturatorsOnTheFirstSample)
{
    // Right after reset nothing is reduced and the DC blocker passes its first sample as it
    // is, so the first output sample shows the saturator alone.
    struct Case
    {
        std::function<std::unique_ptr<kol::Module>()> make;
        float in, out;
    };
    // The rows with equal inputs of opposite sign show the bias of the second saturator: 1 gives
    // 0.8695 but -1 gives -0.9175. At 0.1 the curve is still close to a straight line.
    const Case saturators[] = {
        { make<kol::Fairchild670CompModule>(), 1.0f, float (std::tanh (0.5) / 0.5) }, // about 0.924
        { make<kol::La2aOptoCompModule>(), 1.0f, 0.8695f },
        { make<kol::La2aOptoCompModule>(), -1.0f, -0.9175f },
        { make<kol::La2aOptoCompModule>(), 0.1f, 0.0993f },
        { make<kol::La2aOptoCompModule>(), -0.1f, -0.0999f },
        { make<kol::La2aOptoCompModule>(), 0.0f, 0.0f },
    };
    for (const auto& s : saturators)
    {
        DynamicsRig rig (s.make());
        // Exactly one sample, since with a second one the DC blocker and the detector would start
        // to shape the output.
        rig.run (constant (s.in), 1);
        EXPECT_NEAR (rig.lastOutput (0), s.out, 1.0e-4) << s.in;
    }
}
