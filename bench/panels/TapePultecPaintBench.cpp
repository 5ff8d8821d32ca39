// Paint cost of the Pultec EQP-1A, Aphex 204, Studer A80, Ampex ATR-102 and KF-1 faceplates at
// their opening sizes (the KF-1, a rack-only plate, at the rack's width), and the cost of one
// animation tick of a tape deck while the host plays: the tick itself and the repaint of the
// areas it invalidates (the reels and, on the A80, the counter).

#include "PaintBench.h"

#include "panels/console/AmpexAtr102Panel.h"
#include "panels/console/Aphex204Panel.h"
#include "panels/console/PultecEqp1aPanel.h"
#include "panels/console/StuderA80Panel.h"
#include "panels/console/rack/KolvaFilterPanel.h"
#include "support/ParameterTreeFixture.h"

#include <atomic>

namespace
{

/** A faceplate on its own parameter tree with the readings it shows. */
struct Pultec
{
    static constexpr int width = PultecEqp1aPanel::openingWidth, height = PultecEqp1aPanel::openingHeight;
    kol::test::ParameterTree tree { { "eq.pultec." } };
    PultecEqp1aPanel panel { tree.state() };
};

struct Aphex
{
    static constexpr int width = Aphex204Panel::openingWidth, height = Aphex204Panel::openingHeight;
    kol::test::ParameterTree tree { { "exciter.aphex204." } };
    Aphex204Panel panel { tree.state() };
};

struct A80
{
    static constexpr int width = StuderA80Panel::openingWidth, height = StuderA80Panel::openingHeight;
    kol::test::ParameterTree tree { { "tape.a80." } };
    std::atomic<bool> playing { true };
    StuderA80Panel panel { tree.state(), playing, "tape.a80" };
    juce::String counter = panel.counterText();
    /** The reels, and the counter on the ticks that change its reading. */
    juce::RectangleList<int> tickArea()
    {
        juce::RectangleList<int> area (panel.reelArea());
        if (const auto reading = panel.counterText(); reading != counter)
        {
            counter = reading;
            area.add (panel.counterArea());
        }
        return area;
    }
};

struct Atr102
{
    static constexpr int width = AmpexAtr102Panel::openingWidth, height = AmpexAtr102Panel::openingHeight;
    kol::test::ParameterTree tree { { "tape.atr102." } };
    std::atomic<float> level { 0.126f };
    std::atomic<bool> playing { true };
    AmpexAtr102Panel panel { tree.state(), level, playing };
    juce::RectangleList<int> tickArea() { return juce::RectangleList<int> (panel.reelArea()); }
};

struct Kf1
{
    static constexpr int width = 1210, height = 150;
    kol::test::ParameterTree tree { { "filter.clean." } };
    KolvaFilterPanel panel { tree.state() };
};

template <typename Fixture> void registerFullPaint (const std::string& name)
{
    kol::bench::registerPaint (name, Fixture::width, Fixture::height,
        [] (benchmark::State& state, int w, int h)
        {
            Fixture f;
            kol::bench::paintLoop (state, f.panel, w, h);
        });
}

/** One timer tick of a playing deck and the repaint of the area it invalidates, into the image
    the window keeps (warm caches: the deck was painted whole once, as on opening). */
template <typename Fixture> void registerTick (const std::string& name)
{
    benchmark::RegisterBenchmark (("PanelTick/" + name + "/playing").c_str(),
        [] (benchmark::State& state)
        {
            Fixture f;
            f.panel.setBounds (0, 0, Fixture::width, Fixture::height);
            for (int i = 0; i < 100; ++i)
                f.panel.timerCallback(); // the tape in, the needles settled
            juce::Image image (juce::Image::ARGB, Fixture::width, Fixture::height, true, juce::SoftwareImageType());
            {
                juce::Graphics g (image);
                f.panel.paintEntireComponent (g, true);
            }
            for (auto _ : state)
            {
                f.panel.timerCallback();
                juce::Graphics g (image);
                g.reduceClipRegion (f.tickArea());
                f.panel.paintEntireComponent (g, true);
                benchmark::DoNotOptimize (image.getPixelData());
            }
        })
        ->Unit (benchmark::kMicrosecond);
}

const bool registered = []
{
    registerFullPaint<Pultec> ("PultecEqp1aPanel");
    registerFullPaint<Aphex> ("Aphex204Panel");
    registerFullPaint<A80> ("StuderA80Panel");
    registerFullPaint<Atr102> ("AmpexAtr102Panel");
    registerFullPaint<Kf1> ("KolvaFilterPanel");
    registerTick<A80> ("StuderA80Panel");
    registerTick<Atr102> ("AmpexAtr102Panel");
    return true;
}();

} // namespace
