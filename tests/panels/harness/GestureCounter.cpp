/*
 * Registers one listener on the parameters of a processor and tallies gestures and values per
 * parameter ID. The two callbacks write the shared map, and the queries only read it. The
 * processor must outlive the counter, whose destructor unregisters it.
 */
#include "harness/GestureCounter.h"

namespace kol::test
{

std::ostream& operator<< (std::ostream& out, const GestureCounts& c)
{
    return out << "{begins " << c.begins << ", ends " << c.ends << ", changes " << c.changes << "}";
}

namespace
{

// A parameter without an ID is counted under its index written as text, so its events are not
// lost.
juce::String idOf (juce::AudioProcessor& processor, int index)
{
    if (auto* p = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]))
        return p->paramID;
    return juce::String (index);
}

} // namespace

GestureCounter::GestureCounter (juce::AudioProcessor& p)
    : processor (p)
{
    for (auto* parameter : processor.getParameters())
        parameter->addListener (this);
}

GestureCounter::~GestureCounter()
{
    for (auto* parameter : processor.getParameters())
        parameter->removeListener (this);
}

GestureCounts GestureCounter::of (const juce::String& id) const
{
    // Looks up without inserting, so asking about an untouched ID leaves the map as it was.
    const auto found = counts.find (id);
    return found != counts.end() ? found->second : GestureCounts {};
}

GestureCounts GestureCounter::total() const
{
    GestureCounts sum;
    for (const auto& [id, c] : counts)
    {
        sum.begins += c.begins;
        sum.ends += c.ends;
        sum.changes += c.changes;
    }
    return sum;
}

bool GestureCounter::anyOpen() const
{
    for (const auto& [id, c] : counts)
        if (c.begins != c.ends)
            return true;
    return false;
}

void GestureCounter::parameterValueChanged (int parameterIndex, float)
{
    ++counts[idOf (processor, parameterIndex)].changes;
}

void GestureCounter::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    // The first event of an ID creates its entry with zero counts.
    auto& c = counts[idOf (processor, parameterIndex)];
    ++(gestureIsStarting ? c.begins : c.ends);
}

} // namespace kol::test
