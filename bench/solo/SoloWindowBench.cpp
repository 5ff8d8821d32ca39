// The solo windows' cost table rows (support/EditorCost.h): every device's processor and window,
// its tick being one step of every faceplate's meter timer.

#include "solo/KolSoloEditor.h"
#include "solo/KolSoloProcessor.h"
#include "solo/SoloDevice.h"
#include "solo/SoloFaceplates.h"
#include "support/EditorCost.h"

namespace
{

const bool registered = []
{
    for (int index = 0; index < kol::solo::numDevices; ++index)
        kol::bench::registerEditorCost ({ "KOL " + std::string (kol::solo::device (index).name),
            [index] { return std::make_unique<KolSoloProcessor> (index); },
            [] (juce::AudioProcessorEditor& window)
            { kol::test::solo::tickFaceplates (static_cast<KolSoloEditor&> (window)); } });
    return true;
}();

} // namespace
