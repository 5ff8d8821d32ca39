/*
 * Checks that the labels and values of the step lists agree, by working out each number again from
 * the label's text. The lists differ in length and therefore in type, so they are first copied
 * into one common form and then walked together. A value changed without its label, or the other
 * way round, fails with the name of its list.
 */
#include "core/ChoiceLists.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct NamedSteps
{
    const char* name;
    std::vector<kol::Step> steps;
};

// N is part of the list's type, so a template is needed to accept the different lengths.
template <std::size_t N> NamedSteps named (const char* name, const kol::StepList<N>& list)
{
    NamedSteps n { name, {} };
    for (std::size_t i = 0; i < N; ++i)
        n.steps.push_back ({ list.labels[i], list.values[i] });
    return n;
}

// Only the lists entered here are checked, so a new step list needs its own line.
const std::vector<NamedSteps>& everyStepList()
{
    using namespace kol;
    static const std::vector<NamedSteps> lists {
        named ("pulLowFreqs", pulLowFreqs),
        named ("pulAttenFreqs", pulAttenFreqs),
        named ("apiLowFreqs", apiLowFreqs),
        named ("apiMidFreqs", apiMidFreqs),
        named ("apiHighFreqs", apiHighFreqs),
        named ("apiGainSteps", apiGainSteps),
        named ("neqMidFreqs", neqMidFreqs),
        named ("neqLowFreqs", neqLowFreqs),
        named ("neqHpfFreqs", neqHpfFreqs),
        named ("arLowFreqs", arLowFreqs),
        named ("arLmfFreqs", arLmfFreqs),
        named ("arHmfFreqs", arHmfFreqs),
        named ("arHighFreqs", arHighFreqs),
        named ("n81HfFreqs", n81HfFreqs),
        named ("n81HmfFreqs", n81HmfFreqs),
        named ("n81LmfFreqs", n81LmfFreqs),
        named ("n81LfFreqs", n81LfFreqs),
        named ("n81HpfFreqs", n81HpfFreqs),
        named ("n81LpfFreqs", n81LpfFreqs),
        named ("hlf3cHpfFreqs", hlf3cHpfFreqs),
        named ("hlf3cLpfFreqs", hlf3cLpfFreqs),
        named ("urei565Ranges", urei565Ranges),
        named ("sslgRatios", sslgRatios),
        named ("sslgAttacks", sslgAttacks),
        named ("sslgReleases", sslgReleases),
        named ("n2254Ratios", n2254Ratios),
        named ("n2254CompRecov", n2254CompRecov),
        named ("n2254LimAttack", n2254LimAttack),
        named ("n2254LimRecov", n2254LimRecov),
        named ("u1176Ratios", u1176Ratios),
        named ("dbx160Ratios", dbx160Ratios),
        named ("dbx160xRatios", dbx160xRatios),
        named ("pyeRatios", pyeRatios),
        named ("pyeDecays", pyeDecays),
    };
    return lists;
}

/** The number a label names: "1.5k" is 1500, "+2" is 2, "4:1" is 4, "x10" is 10, "OFF" and
    "OUT" are 0, "inf:1" and "LIM" are the infinite ratio 1e9, the automatic recoveries "A1"
    and "A2" are -1 and -2. */
float numberNamedBy (juce::String label)
{
    if (label == "OFF" || label == "OUT")
        return 0.0f;
    // This has to come before ":1" is cut off below, which would leave just "inf" to be read as a
    // number.
    if (label == "inf:1" || label == "LIM")
        return 1.0e9f;
    if (label == "A1" || label == "A2")
        return label == "A1" ? -1.0f : -2.0f;
    if (label.endsWith (":1"))
        label = label.dropLastCharacters (2);
    // The number has to come first in the text, or getFloatValue() would read "x10" as 0.
    if (label.startsWithChar ('x'))
        label = label.substring (1);
    if (label.endsWithChar ('k'))
        return label.dropLastCharacters (1).getFloatValue() * 1000.0f;
    return label.getFloatValue();
}

TEST (StepLists, EveryValueIsTheNumberItsLabelNames)
{
    for (const auto& list : everyStepList())
        for (const auto& step : list.steps)
        {
            // "Auto" names no number, so only the sign of its value is checked.
            if (juce::String (step.label) == "Auto")
                EXPECT_LT (step.value, 0.0f) << list.name << ": the automatic position is negative";
            else
                EXPECT_FLOAT_EQ (step.value, numberNamedBy (step.label)) << list.name << " " << step.label;
        }
}

} // namespace
