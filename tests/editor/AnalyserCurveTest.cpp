// The analyser's response curve: the product of the chosen equaliser's curveMagnitude and the
// clean filter's Butterworth cascades at the 128 points, which parts count, the sample-rate
// rule, and that the curve is computed again only when something that shapes it changes.

#include "AnalyserFixture.h"

#include "dsp/eq/Api550aEqModule.h"
#include "dsp/eq/Neve1073EqModule.h"
#include "dsp/eq/Neve1081EqModule.h"
#include "dsp/eq/PultecEqModule.h"
#include "dsp/eq/Ssl9kjEqModule.h"
#include "dsp/eq/TridentArangeEqModule.h"
#include "support/ReferenceCascade.h"

#include <cmath>

namespace
{

using kol::CrtAnalyzerComponent;
using kol::test::AnalyserTest;
using Settings = std::vector<std::pair<juce::String, float>>;

constexpr int points = CrtAnalyzerComponent::curvePoints;

// Spaces the points evenly in pitch over three decades: i = 0 gives 20 Hz, i = 64 about 650 Hz and
// i = 127 gives 20 kHz. It is worked out apart from curveFrequency, so a mistake there cannot hide
// in the expected values.
double pointHz (int i)
{
    return 20.0 * std::pow (1000.0, i / double (points - 1));
}

/** The magnitudes of an equaliser of the test's own, set up from the same tree and rate. */
template <typename Eq> std::vector<double> equaliserMagnitudes (juce::AudioProcessorValueTreeState& tree, double rate)
{
    Eq eq;
    // The tree must be in place before prepare and processBlock, as the settings come from it. The
    // magnitudes are asked for only after both have run, with silence as the input because only
    // the settings matter.
    eq.apvts = &tree;
    eq.prepare (rate, 8, 2);
    juce::AudioBuffer<float> silence (2, 8);
    silence.clear();
    eq.processBlock (silence, kol::ProcessContext { rate, 8, false, false, false });

    std::vector<double> m;
    for (int i = 0; i < points; ++i)
        m.push_back (eq.curveMagnitude (pointHz (i)));
    return m;
}

// Picks the module type for a rounded "routing.eqModel" value.
std::vector<double> equaliserMagnitudes (int model, juce::AudioProcessorValueTreeState& tree, double rate)
{
    switch (model)
    {
    case 0:
        return equaliserMagnitudes<kol::PultecEqModule> (tree, rate);
    case 1:
        return equaliserMagnitudes<kol::Api550aEqModule> (tree, rate);
    case 2:
        return equaliserMagnitudes<kol::Neve1073EqModule> (tree, rate);
    case 3:
        return equaliserMagnitudes<kol::TridentArangeEqModule> (tree, rate);
    case 4:
        return equaliserMagnitudes<kol::Ssl9kjEqModule> (tree, rate);
    case 5:
        return equaliserMagnitudes<kol::Neve1081EqModule> (tree, rate);
    default:
        // Choices without a drawn equaliser, such as 6 and 7, give a factor of 1 at every point,
        // which leaves a product unchanged.
        return std::vector<double> (points, 1.0);
    }
}

/** Butterworth order of a slope choice. */
int orderOf (float slopeChoice)
{
    static constexpr int orders[] = { 1, 2, 3, 4, 6, 8 };
    // The choice is an index, not an order: 3 means fourth order and 5 means eighth. Clamping
    // keeps the lookup inside the table for any finite value near or beyond its ends.
    return orders[juce::jlimit (0, 5, juce::roundToInt (slopeChoice))];
}

// Says which parts a case expects in the curve. The flags are written out by hand rather than
// worked out from the settings, so the analyser's rules for leaving a part out are tested and not
// repeated.
struct Parts
{
    bool highPass, lowPass, equaliser;
};

/** The curve in dB that the counted parts give, from the textbook cascades and the equaliser. */
std::vector<double> expectedCurve (kol::test::TestRack& rack, double rate, Parts parts)
{
    // Settings are read from the rack at the time of the call, so a test has to set its parameters
    // first.
    const auto eq = equaliserMagnitudes (juce::roundToInt (rack.plain ("routing.eqModel")), rack.processor.apvts, rate);
    kol::test::reference::Cascade hpf, lpf;
    hpf.butterworth (orderOf (rack.plain ("filter.clean.hpfSlope")), rate, rack.plain ("filter.clean.hpfHz"), true);
    lpf.butterworth (orderOf (rack.plain ("filter.clean.lpfSlope")), rate, rack.plain ("filter.clean.lpfHz"), false);

    std::vector<double> db;
    for (int i = 0; i < points; ++i)
    {
        // The parts are multiplied as linear factors, so the cascades' dB values are converted
        // first: -20 dB becomes 0.1. The equaliser's values are linear already.
        double m = 1.0;
        if (parts.highPass)
            m *= std::pow (10.0, hpf.magnitudeDb (rate, pointHz (i)) / 20.0);
        if (parts.lowPass)
            m *= std::pow (10.0, lpf.magnitudeDb (rate, pointHz (i)) / 20.0);
        if (parts.equaliser)
            m *= eq[(size_t)i];
        db.push_back (kol::test::curveLevelDb (m));
    }
    return db;
}

void expectCurve (const CrtAnalyzerComponent& analyser, const std::vector<double>& expected)
{
    // The assertion ends this helper at the first point that is off, so one wrong curve gives one
    // message instead of 128. It does not end the calling test.
    for (int i = 0; i < points; ++i)
        ASSERT_NEAR (analyser.curve()[(size_t)i], expected[(size_t)i], 0.05) << "point " << i << ", " << pointHz (i);
}

struct CurveCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique among the cases.
    const char* name;
    Settings settings;
    Parts parts;
};

// Slope choices 3 and 1 make this a fourth-order high-pass at 80 Hz and a second-order low-pass at
// 12 kHz. It has to be defined above curveCases, which copies it while the file's globals are
// initialised in order.
const Settings cleanFilterOn { { "filter.clean.hpfOn", 1.0f }, { "filter.clean.hpfHz", 80.0f },
    { "filter.clean.hpfSlope", 3.0f }, { "filter.clean.lpfOn", 1.0f }, { "filter.clean.lpfHz", 12000.0f },
    { "filter.clean.lpfSlope", 1.0f } };

// base is taken by value, so the shared settings stay as they are. Additions go to the end and are
// applied last, so they win if an ID occurs twice.
Settings with (Settings base, const Settings& more)
{
    base.insert (base.end(), more.begin(), more.end());
    return base;
}

// Parameters that a case does not list keep the value they have in the fixture's rack. The two
// rate-limit cases bracket the cut-off for the low-pass at 48 kHz: 22800 Hz, which is 0.475 of the
// rate, is left out, while 22700 Hz still counts.
const CurveCase curveCases[] = {
    { "PultecWithBothFilters",
        with (cleanFilterOn,
            { { "routing.eqModel", 0 }, { "eq.pultec.lowBoost", 8 }, { "eq.pultec.lowFrequencyHz", 1 },
                { "eq.pultec.lowAttenuation", 3 }, { "eq.pultec.highBoost", 6 }, { "eq.pultec.bandwidth", 3 },
                { "eq.pultec.highAttenuation", 4 } }),
        { true, true, true } },
    { "Api550aWithItsBandPassAndAFirstOrderHighPass",
        { { "routing.eqModel", 1 }, { "eq.api550a.lowGainDb", 8 }, { "eq.api550a.midGainDb", 2 },
            { "eq.api550a.highGainDb", 9 }, { "eq.api550a.highShelf", 1 }, { "eq.api550a.bandpass", 1 },
            { "filter.clean.hpfOn", 1 }, { "filter.clean.hpfHz", 200 }, { "filter.clean.hpfSlope", 0 } },
        { true, false, true } },
    { "Neve1073WithItsHighPassAndAnEighthOrderLowPass",
        { { "routing.eqModel", 2 }, { "eq.neve1073.lowFrequencyHz", 2 }, { "eq.neve1073.lowGainDb", 6 },
            { "eq.neve1073.midFrequencyHz", 3 }, { "eq.neve1073.midGainDb", -5 }, { "eq.neve1073.highGainDb", 4 },
            { "eq.neve1073.hpfHz", 2 }, { "filter.clean.lpfOn", 1 }, { "filter.clean.lpfHz", 15000 },
            { "filter.clean.lpfSlope", 5 } },
        { false, true, true } },
    { "TridentWithSwitchedFiltersAndASixthOrderHighPass",
        { { "routing.eqModel", 3 }, { "eq.arange.hp50hz", 1 }, { "eq.arange.lp12k", 1 }, { "eq.arange.lowGainDb", 5 },
            { "eq.arange.hmfGainDb", -6 }, { "filter.clean.hpfOn", 1 }, { "filter.clean.hpfHz", 40 },
            { "filter.clean.hpfSlope", 4 } },
        { true, false, true } },
    { "Ssl9kjWithItsFiltersIn",
        { { "routing.eqModel", 4 }, { "eq.ssl9kj.filtersIn", 1 }, { "eq.ssl9kj.hpfHz", 100 },
            { "eq.ssl9kj.lpfHz", 8000 }, { "eq.ssl9kj.hfGainDb", 5 }, { "eq.ssl9kj.lmfGainDb", -4 } },
        { false, false, true } },
    { "Neve1081WithItsCascades",
        { { "routing.eqModel", 5 }, { "eq.neve1081.hpfHz", 2 }, { "eq.neve1081.lpfKhz", 2 },
            { "eq.neve1081.hfFrequencyHz", 2 }, { "eq.neve1081.hfGainDb", 6 }, { "eq.neve1081.lfFrequencyHz", 1 },
            { "eq.neve1081.lfGainDb", 4 } },
        { false, false, true } },
    { "BypassedEqualiserAddsNothing",
        { { "routing.eqModel", 1 }, { "eq.api550a.bypass", 1 }, { "eq.api550a.lowGainDb", 8 },
            { "filter.clean.hpfOn", 1 } },
        { true, false, false } },
    { "NoEqualiserDrawsTheFilterAlone", with (cleanFilterOn, { { "routing.eqModel", 6 } }), { true, true, false } },
    { "StuderEqualiserIsNotDrawn", { { "routing.eqModel", 7 }, { "eq.studer017.bassDb", 4 } },
        { false, false, false } },
    { "LowPassAtTheRateLimitIsLeftOut",
        { { "routing.eqModel", 6 }, { "filter.clean.lpfOn", 1 }, { "filter.clean.lpfHz", 22800 } },
        { false, false, false } },
    { "LowPassJustBelowTheRateLimitCounts",
        { { "routing.eqModel", 6 }, { "filter.clean.lpfOn", 1 }, { "filter.clean.lpfHz", 22700 },
            { "filter.clean.lpfSlope", 0 } },
        { false, true, false } },
    { "BypassedFilterAddsNothing", with (cleanFilterOn, { { "routing.eqModel", 6 }, { "filter.clean.bypass", 1 } }),
        { false, false, false } },
    { "CleanFilterIsDrawnWhateverFilterModelIsChosen",
        { { "routing.eqModel", 6 }, { "routing.filterModel", 2 }, { "filter.clean.hpfOn", 1 },
            { "filter.clean.hpfHz", 300 } },
        { true, false, false } },
};

class CurveCases : public AnalyserTest, public ::testing::WithParamInterface<CurveCase>
{
};

TEST_P (CurveCases, CurveIsTheProductOfTheCountedParts)
{
    for (const auto& [id, value] : GetParam().settings)
    {
        // Stops at an ID the tree does not know; otherwise a misspelt setting could leave the case
        // testing something else.
        ASSERT_NE (rack.processor.apvts.getParameter (id), nullptr) << id;
        set (id, value);
    }
    analyser->update();
    expectCurve (*analyser, expectedCurve (rack, rate, GetParam().parts));

    // Nothing counting at all draws a flat line at 0 dB.
    const auto& p = GetParam().parts;
    if (!p.highPass && !p.lowPass && !p.equaliser)
    {
        // The tolerance is far tighter than the 0.05 dB of expectCurve, since with no part counted
        // there is no filter arithmetic to allow for.
        for (float v : analyser->curve())
            ASSERT_NEAR (v, 0.0f, 1.0e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P (Analyser, CurveCases, ::testing::ValuesIn (curveCases),
    [] (const auto& row) { return std::string (row.param.name); });

TEST_F (AnalyserTest, CurveStartsFlatAndPointsRunFrom20HzTo20kHz)
{
    for (float v : analyser->curve())
        EXPECT_EQ (v, 0.0f);
    EXPECT_DOUBLE_EQ (CrtAnalyzerComponent::curveFrequency (0), 20.0);
    EXPECT_NEAR (CrtAnalyzerComponent::curveFrequency (points - 1), 20000.0, 1.0e-6);
    EXPECT_NEAR (CrtAnalyzerComponent::curveFrequency (64), pointHz (64), 1.0e-4);
}

TEST_F (AnalyserTest, SampleRateChangeOfMoreThanHalfAHertzPreparesAgain)
{
    // The first case has the equaliser and both filters in the curve, so the comparisons below
    // cover each part at the new rate.
    for (const auto& [id, value] : curveCases[0].settings)
        set (id, value);
    analyser->update();
    EXPECT_EQ (analyser->curveSampleRate(), 48000.0);

    setRate (44100.0);
    analyser->update();
    EXPECT_EQ (analyser->curveSampleRate(), 44100.0);
    expectCurve (*analyser, expectedCurve (rack, 44100.0, curveCases[0].parts));

    // Only 0.4 Hz away from the 44100 in use, so the old rate stays.
    setRate (44100.4);
    analyser->update();
    EXPECT_EQ (analyser->curveSampleRate(), 44100.0);

    // The difference is taken from the rate in use, not from the host's last one: 44100.6 is 0.6
    // Hz from 44100 but only 0.2 Hz from 44100.4, and it does prepare again.
    setRate (44100.6);
    analyser->update();
    EXPECT_EQ (analyser->curveSampleRate(), 44100.6);

    // Before the host sets a rate the analyser works at 48 kHz.
    setRate (0.0);
    analyser->update();
    EXPECT_EQ (analyser->curveSampleRate(), 48000.0);
    expectCurve (*analyser, expectedCurve (rack, 48000.0, curveCases[0].parts));
}

TEST_F (AnalyserTest, CurveIsComputedAgainOnlyWhenSomethingThatShapesItChanges)
{
    set ("routing.eqModel", 2);
    analyser->update();
    // Setting the model before the first update still costs a single computation.
    const int first = analyser->curveComputations();
    EXPECT_EQ (first, 1);

    // Returns how many computations one change causes. The second update has nothing new to see,
    // so a result of 1 also shows that the change is not counted twice.
    const auto computesAgain = [this] (const juce::String& id, float value)
    {
        const int before = analyser->curveComputations();
        set (id, value);
        analyser->update();
        analyser->update();
        return analyser->curveComputations() - before;
    };

    // Audio, other devices and equalisers that are not chosen leave the curve alone.
    feedNoise (0.5f, 4096);
    analyser->update();
    EXPECT_EQ (analyser->curveComputations(), first);
    EXPECT_EQ (computesAgain ("comp.la2a.peakReduction", 70), 0);
    // Model 2 is chosen at this point, so a Pultec setting has no effect on the curve.
    EXPECT_EQ (computesAgain ("eq.pultec.lowBoost", 7), 0);
    EXPECT_EQ (computesAgain ("routing.filterModel", 3), 0);

    // Each of these shapes it: once per change.
    EXPECT_EQ (computesAgain ("eq.neve1073.midGainDb", 6), 1);
    EXPECT_EQ (computesAgain ("eq.neve1073.bypass", 1), 1);
    EXPECT_EQ (computesAgain ("filter.clean.hpfHz", 120), 1);
    EXPECT_EQ (computesAgain ("filter.clean.bypass", 1), 1);
    EXPECT_EQ (computesAgain ("routing.eqModel", 0), 1);
    // The same ID gave 0 above and counts now because the line before chose model 0. The value has
    // to differ from the 7 set earlier, or nothing would change.
    EXPECT_EQ (computesAgain ("eq.pultec.lowBoost", 2), 1);

    const int before = analyser->curveComputations();
    // A new rate alone, with every parameter left as it was, is also a reason to compute the curve
    // again.
    setRate (96000.0);
    analyser->update();
    EXPECT_EQ (analyser->curveComputations(), before + 1);
}

} // namespace
