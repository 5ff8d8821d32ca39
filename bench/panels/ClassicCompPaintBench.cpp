// Paint cost of the classic compressor faceplates at their solo opening sizes: the full paint
// with the plate and faces cached (the first paint renders the caches and is not timed), and the
// paint of what a meter tick repaints.

#include "PaintBench.h"

#include "panels/classic/Fairchild670ModulePanel.h"
#include "panels/classic/Neve2254ModulePanel.h"
#include "panels/classic/Neve33609ModulePanel.h"
#include "panels/classic/Urei1176ModulePanel.h"
#include "support/ParameterTreeFixture.h"

#include <atomic>
#include <memory>

namespace
{

/** A faceplate on a registry tree with its readings deflected, sized to its opening size. */
template <typename Panel> struct Bench
{
    kol::test::ParameterTree tree;
    std::atomic<float> grDb { 6.0f };
    std::atomic<float> outLevel { 0.5f };
    juce::LookAndFeel_V4 lookAndFeel;
    std::unique_ptr<Panel> panel;

    Bench (const char* prefix, std::function<std::unique_ptr<Panel> (Bench&)> make)
        : tree ({ prefix })
        , panel (make (*this))
    {
        panel->setBounds (0, 0, Panel::openingWidth, Panel::openingHeight);
        for (int i = 0; i < 10; ++i)
            panel->timerCallback();
        // The first paint renders the cached plate and faces: it happens once per size, not per frame.
        juce::Image first (
            juce::Image::ARGB, Panel::openingWidth, Panel::openingHeight, true, juce::SoftwareImageType());
        juce::Graphics g (first);
        panel->paintEntireComponent (g, true);
    }
};

/** The full paint and the paint of the area a needle move repaints. */
template <typename Panel>
void registerPanel (const std::string& name, const char* prefix,
    std::function<std::unique_ptr<Panel> (Bench<Panel>&)> make, std::function<juce::Rectangle<int> (Panel&)> meter)
{
    kol::bench::registerPaint (name, Panel::openingWidth, Panel::openingHeight,
        [prefix, make] (benchmark::State& state, int w, int h)
        {
            Bench<Panel> bench (prefix, make);
            kol::bench::paintLoop (state, *bench.panel, w, h);
        });
    kol::bench::registerPaint (name + "MeterTick", Panel::openingWidth, Panel::openingHeight,
        [prefix, make, meter] (benchmark::State& state, int w, int h)
        {
            Bench<Panel> bench (prefix, make);
            const auto area = meter (*bench.panel);
            kol::bench::paintLoop (state, w, h,
                [&] (juce::Graphics& g)
                {
                    g.reduceClipRegion (area);
                    bench.panel->paintEntireComponent (g, true);
                });
        });
}

const bool registered = []
{
    registerPanel<Neve2254ModulePanel> (
        "Neve2254ModulePanel", "comp.neve2254.",
        [] (auto& b)
        { return std::make_unique<Neve2254ModulePanel> (b.tree.state(), b.lookAndFeel, b.grDb, b.outLevel); },
        [] (auto& p) { return p.meterRepaintArea(); });
    registerPanel<Neve33609ModulePanel> (
        "Neve33609ModulePanel", "comp.neve33609.",
        [] (auto& b) { return std::make_unique<Neve33609ModulePanel> (b.tree.state(), b.lookAndFeel, b.grDb); },
        [] (auto& p) { return p.meterRepaintArea(); });
    registerPanel<Fairchild670ModulePanel> (
        "Fairchild670ModulePanel", "comp.fairchild670.",
        [] (auto& b) { return std::make_unique<Fairchild670ModulePanel> (b.tree.state(), b.lookAndFeel, b.grDb); },
        [] (auto& p) { return p.meterRepaintArea(); });
    registerPanel<Urei1176ModulePanel> (
        "Urei1176ModulePanel", "comp.urei1176.",
        [] (auto& b)
        { return std::make_unique<Urei1176ModulePanel> (b.tree.state(), b.lookAndFeel, b.grDb, b.outLevel); },
        [] (auto& p) { return p.meterRepaintArea(); });
    return true;
}();

} // namespace
