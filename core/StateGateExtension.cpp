#include "core/StateGateExtension.h"

#include <cstring>

namespace kol
{

int32_t StateGateExtension::queryIAudioProcessor (const Steinberg::TUID iid, void** obj)
{
    if (std::memcmp (iid, interfaceId, sizeof interfaceId) != 0)
        return juce::VST3ClientExtensions::queryIAudioProcessor (iid, obj);

    // The framework's client answers with this pointer as it stands, without counting it.
    *obj = static_cast<StateGate*> (this);
    return 0; // kResultOk
}

} // namespace kol
