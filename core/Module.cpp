/*
 * Looks a module's parameter up by its ID on each call, tolerating a missing tree or ID.
 */
#include "core/Module.h"

namespace kol
{

float Module::value (const juce::String& parameterId, float fallback) const
{
    if (apvts == nullptr)
        return fallback;

    if (auto* raw = apvts->getRawParameterValue (parameterId))
        return raw->load (std::memory_order_relaxed);

    return fallback;
}

} // namespace kol
