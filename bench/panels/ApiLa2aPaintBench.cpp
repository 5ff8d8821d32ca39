// Paint cost of the LA-2A, API 550A and API 312 faceplates at their solo opening sizes: the
// whole plate with its controls, the area a moving needle repaints, and the cost of a meter
// tick whose readings did not change (which repaints nothing).

#include "PaintBench.h"

#include "panels/classic/Api312ModulePanel.h"
#include "panels/classic/Api550aModulePanel.h"
#include "panels/classic/La2aModulePanel.h"
#include "support/ParameterTreeFixture.h"

#include <atomic>

namespace
{

/** A faceplate on its own parameter tree with the readings it shows, at its opening size. */
struct La2a
{
    kol::test::ParameterTree tree { { "comp.la2a." } };
    juce::LookAndFeel_V4 laf;
    std::atomic<float> gr { 4.0f }, level { 0.3f };
    La2aModulePanel panel { tree.state(), laf, gr, level };
};

struct Api312
{
    kol::test::ParameterTree tree { { "preamp.api312." } };
    juce::LookAndFeel_V4 laf;
    std::atomic<float> db { -6.0f };
    Api312ModulePanel panel { tree.state(), laf, db };
};

struct Api550a
{
    kol::test::ParameterTree tree { { "eq.api550a." } };
    Api550aModulePanel panel { tree.state() };
};

/** Paints the component, sized width × height, into a software image clipped to the area, per iteration. */
void paintAreaLoop (
    benchmark::State& state, juce::Component& component, int width, int height, juce::Rectangle<int> area)
{
    component.setBounds (0, 0, width, height);
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.reduceClipRegion (area);
        component.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

/** Ticks the panel's timer with readings it already shows. */
template <typename Panel> void tickLoop (benchmark::State& state, Panel& panel)
{
    for (int i = 0; i < 2000; ++i)
        panel.timerCallback(); // settle on the readings first
    for (auto _ : state)
        panel.timerCallback();
}

/** The whole faceplate of the fixture, and where it has a meter the area its moving needle repaints. */
template <typename Fixture, bool metered> void registerPanel (const std::string& name)
{
    using Panel = decltype (Fixture::panel);
    kol::bench::registerPaint (name, Panel::openingWidth, Panel::openingHeight,
        [] (benchmark::State& state, int w, int h)
        {
            Fixture f;
            kol::bench::paintLoop (state, f.panel, w, h);
        });
    if constexpr (metered)
    {
        kol::bench::registerPaint (name + "VuArea", Panel::openingWidth, Panel::openingHeight,
            [] (benchmark::State& state, int w, int h)
            {
                Fixture f;
                f.panel.setBounds (0, 0, w, h);
                paintAreaLoop (state, f.panel, w, h, f.panel.vuArea());
            });
        benchmark::RegisterBenchmark (("PanelTick/" + name + "/unchanged").c_str(),
            [] (benchmark::State& state)
            {
                Fixture f;
                f.panel.setBounds (0, 0, Panel::openingWidth, Panel::openingHeight);
                tickLoop (state, f.panel);
            })
            ->Unit (benchmark::kMicrosecond);
    }
}

const bool registered = []
{
    registerPanel<La2a, true> ("La2aModulePanel");
    registerPanel<Api550a, false> ("Api550aModulePanel");
    registerPanel<Api312, true> ("Api312ModulePanel");
    return true;
}();

} // namespace
