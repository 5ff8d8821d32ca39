// Every SSL faceplate at its opening size and at twice that, at rest and in use: each paints the
// same pixels twice, and is written to $KOL_RENDER_DIR for the eye.

#include "harness/Harness.h"
#include "panels/console/Ssl9kjDynModulePanel.h"
#include "panels/console/Ssl9kjModulePanel.h"
#include "panels/console/Ssl9kjPreModulePanel.h"
#include "panels/console/SslGCompModulePanel.h"
#include "panels/console/rack/Ssl9kjFilterPanel.h"
#include "panels/console/rack/StepFilterPanel.h"

#include <gtest/gtest.h>

namespace
{

// Puts eight panels on one parameter tree and renders them in two passes, first untouched and then
// with a meter reading and a set of changed parameters. Both passes go through renderAll, which
// writes one picture per panel, named after panel and state, and compares two snapshots taken back
// to back. The comparison fails if painting itself changes what the next paint shows. Since the
// tree and the reading gr are shared, one change can show on several panels at once.
TEST (SslPanelsRender, EveryFaceplateAtRestAndInUse)
{
    kol::test::PanelTree tree ({ "comp.sslg.", "preamp.ssl9kj.", "eq.ssl9kj.", "comp.ssl9kj.", "eq.neve1073.",
        "eq.neve1081.", "filter.neve1073.", "filter.neve1081." });
    std::atomic<float> gr { 0.0f }, level { 0.0f };
    juce::LookAndFeel_V4 lookAndFeel;

    SslGCompModulePanel comp (tree.state(), lookAndFeel, gr);
    comp.setBounds (0, 0, 434, 759);
    Ssl9kjPreModulePanel pre (tree.state());
    pre.setBounds (0, 0, 231, 759);
    Ssl9kjModulePanel eq (tree.state(), level);
    eq.setBounds (0, 0, 231, 759);
    Ssl9kjDynModulePanel dyn (tree.state(), gr, true, true);
    dyn.setBounds (0, 0, 232, 759);
    // The same faceplate with both flags off, rendered beside the other one so that the two looks
    // can be compared.
    Ssl9kjDynModulePanel dynLocked (tree.state(), gr, false, false);
    dynLocked.setBounds (0, 0, 232, 759);
    Ssl9kjFilterPanel filter (tree.state());
    filter.setBounds (0, 0, 1202, 220);
    StepFilterPanel step1073 (tree.state(), 0);
    step1073.setBounds (0, 0, 1202, 220);
    StepFilterPanel step1081 (tree.state(), 1);
    step1081.setBounds (0, 0, 1202, 220);

    const std::pair<juce::Component*, const char*> panels[] { { &comp, "ssl-4000g" }, { &pre, "ssl-9kj-pre" },
        { &eq, "ssl-9kj-eq" }, { &dyn, "ssl-9kj-dyn" }, { &dynLocked, "ssl-9kj-dyn-locked" },
        { &filter, "ssl-9kj-filter" }, { &step1073, "step-neve1073" }, { &step1081, "step-neve1081" } };
    const auto renderAll = [&] (const char* state)
    {
        for (const auto& [panel, name] : panels)
        {
            kol::test::renderPng (*panel, juce::String (name) + "-" + state);
            EXPECT_TRUE (kol::test::identical (kol::test::snapshot (*panel), kol::test::snapshot (*panel))) << name;
        }
    };
    renderAll ("rest");

    gr = 12.0f;
    // The compressor's needle moves a part of the way per tick and needs 15 ticks to settle on 12
    // dB; the dynamics panels get a single tick each.
    kol::test::tick (comp, 40);
    kol::test::tick (dyn, 1);
    kol::test::tick (dynLocked, 1);
    // Only the first entry names std::pair; the braced ones after it take their type from there.
    for (const auto& [id, value] :
        { std::pair { "eq.ssl9kj.eSeries", 1.0f }, { "eq.ssl9kj.hfBell", 1.0f }, { "eq.ssl9kj.bypass", 1.0f },
            { "eq.ssl9kj.filtersIn", 1.0f }, { "comp.ssl9kj.bypass", 1.0f }, { "preamp.ssl9kj.phantom", 1.0f },
            { "preamp.ssl9kj.pad", 1.0f }, { "comp.sslg.bypass", 1.0f }, { "comp.sslg.autoFade", 1.0f },
            { "eq.neve1073.hpfHz", 2.0f }, { "eq.neve1081.lpfKhz", 3.0f }, { "filter.neve1081.bypass", 1.0f },
            { "eq.ssl9kj.hfGainDb", 12.0f }, { "comp.sslg.threshold", -9.0f }, { "comp.sslg.release", 1.0f } })
        tree.setPlain (id, value);
    renderAll ("used");
}

} // namespace
