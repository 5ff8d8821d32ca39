// The meter bridge's face with the software renderer, painted at the opening size and at twice that
// (at rest, loud with round or square LEDs, in VU mode), and the window's cost table rows
// (support/EditorCost.h).

#include "meter/KolMeterEditor.h"
#include "meter/KolMeterPanel.h"
#include "meter/KolMeterProcessor.h"
#include "panels/PaintBench.h"
#include "support/EditorCost.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{

using Settings = std::vector<std::pair<const char*, float>>;

/** A processor, loud or silent, and its window on the settings (ID, plain value), the needles
    and holds settled. */
struct Bridge
{
    KolMeterProcessor processor;
    std::unique_ptr<KolMeterEditor> editor;

    Bridge (bool loud, const Settings& settings)
    {
        for (const auto& [id, value] : settings)
        {
            auto* p = processor.apvts.getParameter (id);
            p->setValueNotifyingHost (p->convertTo0to1 (value));
        }
        if (loud)
        {
            processor.samplePeakL = 1.0f;
            processor.samplePeakR = 0.9f;
            processor.lufsMomentary = -3.0f;
            processor.lufsShortTerm = -6.0f;
            processor.lufsIntegrated = -8.2f;
            processor.loudnessRange = 6.4f;
            processor.truePeakDb = -0.4f;
        }
        editor.reset (static_cast<KolMeterEditor*> (processor.createEditor()));
        for (int i = 0; i < 100; ++i)
            editor->getPanel().timerCallback();
    }
};

void registerFace (const std::string& name, bool loud, const Settings& settings)
{
    for (const auto& [w, h] : { std::pair { 1200, 220 }, std::pair { 2400, 440 } })
        kol::bench::registerPaint ("MeterBridge/" + name, w, h,
            [loud, settings] (benchmark::State& state, int width, int height)
            {
                Bridge bridge (loud, settings);
                kol::bench::paintLoop (state, *bridge.editor, width, height);
            });
}

const bool registered = []
{
    registerFace ("RestRound", false, {});
    registerFace ("LoudRound", true, {});
    registerFace ("LoudSquare", true, { { "meter.bridge.squareLeds", 1.0f } });
    registerFace ("LoudVu", true, { { "meter.bridge.vu", 1.0f } });
    kol::bench::registerEditorCost ({ "KOL DovorOzivez", [] { return std::make_unique<KolMeterProcessor>(); },
        [] (juce::AudioProcessorEditor& window)
        { static_cast<KolMeterEditor&> (window).getPanel().timerCallback(); } });
    return true;
}();

} // namespace
