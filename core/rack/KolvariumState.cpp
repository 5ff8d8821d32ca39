// What the rack hands the host as its state, how it takes it back, and the ways whole sets
// of values are applied (preset entries, A/B captures).

#include "core/ParamIds.h"
#include "core/ParamMap.h"
#include "core/PresetApplier.h"
#include "core/StateBlock.h"
#include "core/TreeState.h"
#include "core/rack/KolvariumProcessor.h"

#include <cmath>

namespace
{
void writeSlot (juce::XmlElement& parent, const juce::String& tag, const std::map<juce::String, float>& slot)
{
    // Each parameter ID becomes an attribute name, and setStateInformation looks the values up
    // again by that ID.
    auto* element = parent.createNewChildElement (tag);
    for (const auto& [id, value] : slot)
        element->setAttribute (id, double (value));
}

template <typename Fn> void forEachRanged (juce::AudioProcessor& processor, Fn&& fn)
{
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            fn (*ranged);
}
} // namespace

void KolvariumProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement root (kol::state::rootTag);
    // stateKindOf refuses any version above 1, so a higher number here needs a matching change
    // there.
    root.setAttribute ("schemaVersion", 1);
    root.setAttribute ("modelRevision", 1);
    // The seed passes through int64 so that values above 2147483647 are written as positive
    // numbers; the initial 0x5eed1234 becomes "1592594996".
    root.setAttribute ("seed", juce::String (juce::int64 (seed)));
    root.setAttribute ("abActive", abActive.load() ? 1 : 0);
    root.setAttribute ("uiPresetIdA", uiPresetIdA.load());
    root.setAttribute ("uiPresetIdB", uiPresetIdB.load());
    root.setAttribute ("uiLoudnessTarget", uiLoudnessTarget.load());
    root.setAttribute ("uiLedStyle", uiLedStyle.load());

    // The marker is set on a copy, so the live tree stays unchanged. setStateInformation finds the
    // parameter child by this id, not by its tag.
    auto params = apvts.copyState();
    params.setProperty ("id", "APVTS", nullptr);
    if (auto xml = params.createXml())
    {
        kol::state::addNormalisedValues (*xml, apvts);
        // The root element takes ownership of the child, hence the release.
        root.addChildElement (xml.release());
    }

    if (abSlotAValid)
        writeSlot (root, kol::state::abSlotTagA, abSlotA);
    if (abSlotBValid)
        writeSlot (root, kol::state::abSlotTagB, abSlotB);

    kol::state::writeStateBlock (root, destData);
}

KolvariumProcessor::StateKind KolvariumProcessor::stateKindOf (const juce::XmlElement& xml) const
{
    // A root without a version counts as version 1 and is accepted; version 2 is refused.
    if (xml.hasTagName (kol::state::rootTag))
        return xml.getIntAttribute ("schemaVersion", 1) > 1 ? StateKind::refused : StateKind::rackState;
    if (xml.hasTagName (apvts.state.getType()))
        return StateKind::parameterTree;
    return StateKind::refused;
}

bool KolvariumProcessor::acceptsState (const void* data, int sizeInBytes)
{
    const auto xml = kol::state::readStateBlock (data, sizeInBytes);
    // This uses the same reading and classifying steps as setStateInformation, so the two agree on
    // which blocks are taken.
    return xml != nullptr && stateKindOf (*xml) != StateKind::refused;
}

void KolvariumProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A block of another plug-in, of a newer schema or one that does not read changes nothing.
    const auto xml = kol::state::readStateBlock (data, sizeInBytes);
    const auto kind = xml != nullptr ? stateKindOf (*xml) : StateKind::refused;
    if (kind == StateKind::refused)
        return;

    // A bare parameter tree leaves the A/B flag as it is; only a rack state replaces it below. The
    // four interface values are read for both kinds and fall back to their defaults when missing.
    bool endActive = abActive.load();
    uiPresetIdA.store (xml->getIntAttribute ("uiPresetIdA", 1));
    uiPresetIdB.store (xml->getIntAttribute ("uiPresetIdB", 1));
    uiLoudnessTarget.store (xml->getIntAttribute ("uiLoudnessTarget", 0));
    uiLedStyle.store (xml->getIntAttribute ("uiLedStyle", 0));

    if (kind == StateKind::rackState)
    {
        for (auto* child : xml->getChildIterator())
        {
            if (child->getStringAttribute ("id") == "APVTS")
            {
                child->setAttribute ("id", juce::String());
                // The values are sanitised before the replacement, while they are still only in
                // the parsed XML and not in the live tree.
                kol::state::sanitiseParameterState (*child, apvts);
                kol::state::replaceParameterState (apvts, *child);
            }
            else if (child->hasTagName (kol::state::abSlotTagA) || child->hasTagName (kol::state::abSlotTagB))
            {
                const bool isA = child->hasTagName (kol::state::abSlotTagA);
                auto& slot = isA ? abSlotA : abSlotB;
                // The slot is replaced as a whole, not merged. Walking the processor's own
                // parameters leaves out unknown IDs, and a missing or non-finite value gets no
                // entry, so a valid slot may hold fewer values than there are parameters.
                slot.clear();
                (isA ? abSlotAValid : abSlotBValid) = true;
                forEachRanged (*this,
                    [&] (juce::RangedAudioParameter& p)
                    {
                        const auto& id = p.getParameterID();
                        if (!child->hasAttribute (id))
                            return;
                        const auto value = float (child->getDoubleAttribute (id));
                        if (std::isfinite (value))
                            slot[id] = value;
                    });
            }
        }

        endActive = xml->getIntAttribute ("abActive", 0) != 0;
        // The text is read as a signed 64-bit number and cut to its low 32 bits: "-1" gives
        // 4294967295, and a missing seed gives 0.
        seed = juce::uint32 (juce::uint64 (xml->getStringAttribute ("seed", "0").getLargeIntValue()) & 0xffffffffu);
    }
    else
    {
        kol::state::sanitiseParameterState (*xml, apvts);
        kol::state::replaceParameterState (apvts, *xml);
    }

    abActive.exchange (endActive);
    // This runs after the parameters are replaced, so the host gets the latency of the restored
    // choices without waiting for the build thread.
    reportChosenLatency();
}

void KolvariumProcessor::applyEntries (const std::vector<kol::presets::Entry>& entries, bool resetFirst)
{
    kol::applyPresetEntries (apvts, entries, resetFirst);
}

void KolvariumProcessor::captureAb (std::map<juce::String, float>& slot, bool& valid)
{
    slot.clear();
    // Slots hold plain values, not normalised ones: on a linear range from -12 to 12, a normalised
    // 0.75 is stored as 6.
    forEachRanged (*this,
        [&slot] (juce::RangedAudioParameter& p) { slot[p.getParameterID()] = p.convertFrom0to1 (p.getValue()); });
    valid = true;
}
