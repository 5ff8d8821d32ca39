// The rack window's cost table rows (support/EditorCost.h): the rack deliverable's processor with
// the module classes and its window, its tick being the window's own timer and the header keys'.

#include "core/rack/KolvariumProcessor.h"
#include "dsp/ModuleFactory.h"
#include "editor/KolvariumEditor.h"
#include "support/EditorCost.h"

namespace
{

const bool registered = []
{
    kol::bench::registerEditorCost ({ "Kolvarium",
        [] {
            return std::make_unique<KolvariumProcessor> (
                kol::RackParts { kol::dspModelFactory(), &createKolvariumEditor });
        },
        [] (juce::AudioProcessorEditor& window)
        {
            auto& editor = static_cast<KolvariumEditor&> (window);
            editor.timerCallback();
            for (auto* key : { editor.keyA.get(), editor.keyB.get(), editor.keyBtoA.get(), editor.keyAtoB.get(),
                     editor.keyPower.get(), editor.keyPath.get() })
                if (key != nullptr)
                    key->timerCallback();
        } });
    return true;
}();

} // namespace
