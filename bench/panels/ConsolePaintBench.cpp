// Paint cost of the console controls at the sizes the faceplates use.

#include "PaintBench.h"

#include "panels/console/SslKeyButton.h"
#include "panels/console/SslKnob.h"
#include "support/ParameterTreeFixture.h"

namespace
{

// The lambda runs during static initialisation and registers the benches as a side effect; the
// bool exists only to be initialised by it.
const bool registered = []
{
    // Two sides times two styles give four benches, the style told by the name and the side by the
    // size.
    for (const int side : { 48, 96 })
        for (const auto skirted : { false, true })
            kol::bench::registerPaint (skirted ? "SslKnobSkirted" : "SslKnob", side, side,
                [skirted] (benchmark::State& state, int w, int h)
                {
                    // The tree is declared before the knob that takes a parameter from it, so it
                    // outlives the knob.
                    kol::test::ParameterTree tree ({ "eq.ssl9kj." });
                    SslKnob knob (*tree.get ("eq.ssl9kj.hfGainDb"), -20.0f, 20.0f, juce::Colour (0xff3c78c8u));
                    knob.skirted = skirted;
                    kol::bench::paintLoop (state, knob, w, h);
                });
    kol::bench::registerPaint ("SslKeyButton", 40, 20,
        [] (benchmark::State& state, int w, int h)
        {
            SslKeyButton key ("PEAK");
            key.textScale = 0.52f;
            // Switches the key on without telling its listeners.
            key.setToggleState (true, juce::dontSendNotification);
            kol::bench::paintLoop (state, key, w, h);
        });
    return true;
}();

} // namespace
