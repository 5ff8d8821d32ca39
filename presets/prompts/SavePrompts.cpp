/*
 * Saves the processor's current parameter values as user presets under a name the user types. Each
 * prompt function opens the name dialog and returns; its callback later picks the parameters by
 * ID, reads their plain values and writes them to the matching folder. Because the callback
 * outlives the call, it captures prefixes and keys by value and uses the processor handed to it.
 * Values are therefore those at the moment of saving, not of opening the dialog.
 */
#include "presets/prompts/SavePrompts.h"

#include "presets/prompts/NamePrompt.h"
#include "presets/store/UserPresetStore.h"

namespace kol::presets
{

const std::map<juce::String, juce::StringArray>& bundleParts()
{
    static const std::map<juce::String, juce::StringArray> table {
        { "neve1073", { "preamp.neve1073", "eq.neve1073" } },
        { "ssl9kj", { "preamp.ssl9kj", "eq.ssl9kj", "comp.ssl9kj" } },
    };
    return table;
}

const std::map<juce::String, juce::StringArray>& filterParamIds()
{
    static const std::map<juce::String, juce::StringArray> table {
        { "filter.neve1073", { "eq.neve1073.hpfHz" } },
        { "filter.neve1081", { "eq.neve1081.hpfHz", "eq.neve1081.lpfKhz" } },
        { "filter.ssl9kj", { "eq.ssl9kj.filtersIn", "eq.ssl9kj.hpfHz", "eq.ssl9kj.lpfHz" } },
    };
    return table;
}

namespace
{

float plainValueOf (const juce::RangedAudioParameter& parameter)
{
    // getValue is normalised to 0..1, while presets hold plain values: on a linear range of -12 to
    // 12, 0.5 is stored as 0.
    return parameter.convertFrom0to1 (parameter.getValue());
}

/** The current plain values of the ranged parameters whose IDs the test accepts. */
template <typename Accepts> ParamMap valuesWhere (KolProcessor& processor, Accepts accepts)
{
    ParamMap values;
    for (auto* p : processor.apvtsRef().processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            if (accepts (ranged->getParameterID()))
                values[ranged->getParameterID()] = plainValueOf (*ranged);
    return values;
}

/** Case-sensitive "prefix." test over any of the prefixes. */
bool isUnderAny (const juce::String& id, const juce::StringArray& prefixes)
{
    // The added dot keeps a prefix from matching a longer name: "eq.neve1073" accepts
    // "eq.neve1073.hpfHz" but not "eq.neve10731.hpfHz".
    for (const auto& prefix : prefixes)
        if (id.startsWith (prefix + "."))
            return true;
    return false;
}

} // namespace

} // namespace kol::presets

void promptSavePreset (
    KolProcessor& processor, kol::presets::Kind kind, const juce::String& prefix, std::function<void()> onSaved)
{
    using namespace kol::presets;

    detail::askForPresetName (processor, "Save Preset",
        [kind, prefix, onSaved] (KolProcessor& p, const juce::String& name)
        {
            ParamMap values;
            if (kind == Kind::Master)
                values = valuesWhere (p, [] (const juce::String&) { return true; });
            else if (kind == Kind::Routing)
                values = valuesWhere (p, [] (const juce::String& id) { return id.startsWith ("routing."); });
            else
                values = valuesWhere (p, [&prefix] (const juce::String& id) { return isUnderAny (id, { prefix }); });

            // Only device presets have a folder per prefix; for the other kinds the prefix is
            // ignored.
            save (dirFor (kind, kind == Kind::Device ? prefix : juce::String()), name, values);

            if (onSaved)
                onSaved();
        });
}

void promptSaveBundle (KolProcessor& processor, const juce::String& key, const juce::StringArray& parts)
{
    using namespace kol::presets;

    detail::askForPresetName (processor, "Save Device Preset",
        [key, parts] (KolProcessor& p, const juce::String& name)
        {
            const auto values = valuesWhere (p, [&parts] (const juce::String& id) { return isUnderAny (id, parts); });
            // The "device." folder is the one the device menu lists for the bundle, so the two
            // names must stay equal.
            save (dirFor (Kind::Device, "device." + key), name, values);
        });
}

void promptSaveFilter (KolProcessor& processor, const juce::String& prefix)
{
    using namespace kol::presets;

    detail::askForPresetName (processor, "Save Filter Preset",
        [prefix] (KolProcessor& p, const juce::String& name)
        {
            // The IDs come from filterParamIds, since the filter's parameters belong to the
            // equaliser: "filter.neve1081" stores "eq.neve1081.hpfHz" and "eq.neve1081.lpfKhz". An
            // ID the processor does not have is skipped.
            ParamMap values;
            const auto found = filterParamIds().find (prefix);
            if (found != filterParamIds().end())
                for (const auto& id : found->second)
                    if (auto* parameter = p.apvtsRef().getParameter (id))
                        values[id] = plainValueOf (*parameter);

            save (dirFor (Kind::Device, prefix), name, values);
        });
}
