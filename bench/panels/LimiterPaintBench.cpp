// Paint cost of the limiter faceplates at their solo windows' opening sizes, meters deflected and
// lamps lit: the plate is drawn from its per-size image, the needle, lamps and controls live. And
// the cost of the 50 ms poll while the readings stand still (it repaints nothing).

#include "PaintBench.h"

#include "panels/limiters/LimiterFaceplates.h"
#include "support/ParameterTreeFixture.h"

namespace
{

const bool registered = []
{
    for (const auto& f : limtest::faceplates())
    {
        kol::bench::registerPaint (f.name, f.width, f.height,
            [&f] (benchmark::State& state, int w, int h)
            {
                kol::test::ParameterTree tree ({ f.prefix });
                limtest::Readings readings;
                readings.grDb = 12.0f;
                readings.level = 0.5f;
                auto panel = f.make (tree.state(), readings);
                panel->setBounds (0, 0, w, h);
                dynamic_cast<juce::Timer&> (*panel).timerCallback();
                kol::bench::paintLoop (state, *panel, w, h);
            });
        benchmark::RegisterBenchmark ((std::string ("LimiterPoll/unchanged/") + f.name).c_str(),
            [&f] (benchmark::State& state)
            {
                kol::test::ParameterTree tree ({ f.prefix });
                limtest::Readings readings;
                auto panel = f.make (tree.state(), readings);
                panel->setBounds (0, 0, f.width, f.height);
                auto& timer = dynamic_cast<juce::Timer&> (*panel);
                for (auto _ : state)
                    timer.timerCallback();
            });
    }
    return true;
}();

} // namespace
