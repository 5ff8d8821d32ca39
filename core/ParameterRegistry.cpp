/*
 * Builds one table of parameter descriptors and turns selected rows of it into framework
 * parameters. Fixed row families and a few rows generated at run time are joined in a single
 * vector, whose order the layouts follow. Lookups and layouts read the same table, so a pointer
 * that a lookup returns stays good as long as the table does. A row's kind decides the parameter
 * class, and its skew centre shapes the range of a float.
 */
#include "core/ParameterRegistry.h"

#include "core/ChoiceLists.h"
#include "core/ExactNormalisedParameter.h"
#include "core/registry/RowBuilders.h"

#include <cmath>
#include <deque>
#include <string>

namespace kol
{

namespace
{
/** Appends the eight generated notch/peak rows of the UREI 565 (n = 1, then 2). Their texts
    live in `keep`, whose elements never move. */
void appendUreiNotchRows (std::vector<ParamDescriptor>& rows)
{
    // Static, so the strings outlive this call, as the registry's rows do. Appending to a deque
    // leaves its elements in place, whereas a growing vector would relocate them and could leave
    // the pointers from c_str() dangling.
    static std::deque<std::string> keep;

    auto text = [] (std::string s)
    {
        keep.push_back (std::move (s));
        return keep.back().c_str();
    };

    for (int n = 1; n <= 2; ++n)
    {
        const auto digit = std::to_string (n);
        // For n = 1 the four IDs become filter.urei565.np1Hz, np1Range, np1Fine and np1Bal.
        const auto id = "filter.urei565.np" + digit;
        const auto name = "565 N/P" + digit + " ";

        rows.push_back (registry::num (text (id + "Hz"), text (name + "Freq"), 20.0f, 220.0f, 100.0f, 1.0f, "", 70.0f));
        rows.push_back (registry::choice (text (id + "Range"), text (name + "Range"), urei565Ranges.labels, 0, ""));
        rows.push_back (registry::num (text (id + "Fine"), text (name + "Fine"), -1.0f, 1.0f, 0.0f, 0.01f, ""));
        rows.push_back (registry::num (text (id + "Bal"), text (name + "Balance"), -1.0f, 1.0f, 0.0f, 0.01f, ""));
    }
}

std::vector<ParamDescriptor> buildRegistry()
{
    using namespace registry;

    std::vector<ParamDescriptor> rows;
    // Only spares reallocations; with more rows than this the vector simply grows.
    rows.reserve (267);

    auto add = [&rows] (Family f) { rows.insert (rows.end(), f.rows, f.rows + f.count); };

    // The sequence of these calls is the registry order, and so the order in which a layout adds
    // its parameters. Moving a call reorders them.
    add (inputTrimRows());
    add (routingRows());
    add (filterCleanRows());
    add (ssl9kjFilterRows());
    add (ssl9kjPreampRows());
    add (ssl9kjDynRows());
    add (neve1073FilterRows());
    add (neve1081FilterRows());
    add (hlf3cRows());
    add (urei565Rows());
    appendUreiNotchRows (rows);
    add (pultecRows());
    add (studer017Rows());
    add (api550aRows());
    add (neve1073EqRows());
    add (arangeRows());
    add (ssl9kjEqRows());
    add (neve1081Rows());
    add (sslgRows());
    add (neve2254Rows());
    add (altec436cRows());
    add (dbx160Rows());
    add (dbx160xRows());
    add (pye4060Rows());
    add (neve2264Rows());
    add (neve33609Rows());
    add (fairchild670Rows());
    add (la2aRows());
    add (urei1176Rows());
    add (neve1073PreampRows());
    add (api312Rows());
    add (a80Rows());
    add (atr102Rows());
    add (aphex204Rows());
    add (limiterModernRows());
    add (psuRows());
    add (meterRows());
    add (meterBridgeRows());
    add (globalBypassRows());
    add (noiseRows());
    return rows;
}

bool takesRow (const juce::String& id, const juce::StringArray& prefixes)
{
    if (prefixes.isEmpty())
        return true;

    for (const auto& prefix : prefixes)
        if (id.startsWith (prefix))
            return true;

    return false;
}

// Bool and Choice rows are handled first; a row of any other kind becomes a float parameter.
std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParamDescriptor& row)
{
    // The 1 is the framework's version hint, the same for every row.
    const juce::ParameterID pid { row.id, 1 };
    const juce::String name (row.name);

    // A switch holds the normalised value as it was set already; floats and choices keep it
    // through ExactNormalisedParameter.
    if (row.kind == Bool)
        return std::make_unique<juce::AudioParameterBool> (pid, name, row.defaultValue > 0.5f,
            juce::AudioParameterBoolAttributes().withAutomatable (row.automatable).withMeta (row.meta));

    if (row.kind == Choice)
    {
        juce::StringArray labels;
        for (int i = 0; i < row.numChoices; ++i)
            labels.add (row.choices[i]);

        // The row stores its default as a float, which is truncated here to the index of a label.
        return std::make_unique<ExactNormalisedParameter<juce::AudioParameterChoice>> (pid, name, labels,
            int (row.defaultValue),
            juce::AudioParameterChoiceAttributes().withAutomatable (row.automatable).withMeta (row.meta));
    }

    // A step of zero or less becomes 0, which the framework treats as a range without steps. The
    // closing false applies the skew from the lower end instead of symmetrically about the middle.
    const juce::NormalisableRange<float> range (
        row.minValue, row.maxValue, row.step > 0.0f ? row.step : 0.0f, skewFor (row), false);
    auto attributes = juce::AudioParameterFloatAttributes().withAutomatable (row.automatable).withMeta (row.meta);
    if (row.unit != nullptr)
        attributes = attributes.withLabel (row.unit);

    return std::make_unique<ExactNormalisedParameter<juce::AudioParameterFloat>> (
        pid, name, range, row.defaultValue, attributes);
}
} // namespace

const std::vector<ParamDescriptor>& allParameters()
{
    static const std::vector<ParamDescriptor> registry = buildRegistry();
    return registry;
}

float skewFor (const ParamDescriptor& row)
{
    // The negated comparison sends a NaN centre to linear as well, along with zero and negative
    // ones.
    if (!(row.skewCentre > 0.0f))
        return 1.0f;

    // The framework raises the proportion to the power of the skew, so this solves ratio^skew =
    // 0.5. With a range of 20 to 220 and a centre of 70, the ratio is 0.25 and the skew 0.5. The
    // centre must lie strictly between the limits, or the logarithm or the division breaks down.
    const float ratio = (row.skewCentre - row.minValue) / (row.maxValue - row.minValue);
    return -0.6931472f / std::log (ratio);
}

const ParamDescriptor* findParameter (const juce::String& id)
{
    for (const auto& row : allParameters())
        if (id == row.id)
            return &row;

    return nullptr;
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayoutFor (const juce::StringArray& prefixes)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // Testing row by row adds a row once even when several prefixes match it.
    for (const auto& row : allParameters())
        if (takesRow (juce::String (row.id), prefixes))
            layout.add (makeParameter (row));

    return layout;
}

} // namespace kol
