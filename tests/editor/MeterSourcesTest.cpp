// Which of the processor's readings each metering faceplate of the bay and the rack follows: a
// faceplate built on the wrong reading (the chain's gain reduction instead of the limiter's, the
// output level instead of the preamp's) stays still while its own stage works.

#include "ContentFixture.h"
#include "harness/Harness.h"
#include "panels/classic/Api312ModulePanel.h"
#include "panels/classic/Fairchild670ModulePanel.h"
#include "panels/classic/La2aModulePanel.h"
#include "panels/classic/Neve2254ModulePanel.h"
#include "panels/classic/Neve33609ModulePanel.h"
#include "panels/classic/Urei1176ModulePanel.h"
#include "panels/console/Altec436cPanel.h"
#include "panels/console/Dbx160Panel.h"
#include "panels/console/Dbx160xPanel.h"
#include "panels/console/Neve2264ModulePanel.h"
#include "panels/console/Pye4060Panel.h"
#include "panels/console/Ssl9kjDynModulePanel.h"
#include "panels/console/SslGCompModulePanel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using kol::test::ContentWindow;
using Find = std::function<juce::Component*(ContentWindow&)>;
using Tick = std::function<void (juce::Component&)>;

/** A processor reading, its value at rest and a value a metering faceplate must show. */
struct Reading
{
    // Rows refer to a reading by this text, so the spelling in Row::follows has to match it
    // exactly.
    const char* name;
    // A pointer to member lets the table name the atomic before a processor exists; the test
    // applies it to the window's own processor.
    std::atomic<float> KolvariumProcessor::*member;
    float rest, moved;
};

// No row lists eqInputLevel, so it serves as a control: moving it must leave each of the
// faceplates below still.
const Reading readings[] {
    { "grLevel", &KolvariumProcessor::grLevel, 0.0f, 12.0f },
    { "limiterGrLevel", &KolvariumProcessor::limiterGrLevel, 0.0f, 12.0f },
    { "outLevel", &KolvariumProcessor::outLevel, 0.0f, 0.8f },
    { "eqInputLevel", &KolvariumProcessor::eqInputLevel, -60.0f, -6.0f },
    { "preampOutputLevel", &KolvariumProcessor::preampOutputLevel, -60.0f, -6.0f },
};

/** Ticks a faceplate's own timer (public on the faceplate's class, whatever its base). */
template <typename Faceplate> Tick ticker()
{
    // The cast is needed because a tick goes through the concrete class, where the timer callback
    // is public. A failed ASSERT leaves this function only, and the calling test carries on.
    return [] (juce::Component& c)
    {
        auto* faceplate = dynamic_cast<Faceplate*> (&c);
        ASSERT_NE (faceplate, nullptr) << "another faceplate: " << typeid (c).name();
        kol::test::tick (*faceplate);
    };
}

Find bayModule (int j)
{
    // The module is looked up at call time, not when the table is built, since a change of model
    // replaces the faceplate object. Slot 0 holds the preamp and slot 2 the compressor.
    return [j] (ContentWindow& w) { return w.bay().modules[size_t (j)].get(); };
}

const Find sslUnit = [] (ContentWindow& w) -> juce::Component* { return w.bay().sslUnit.get(); };
const Find limiterUnit = [] (ContentWindow& w) -> juce::Component* { return w.bay().limiterUnit.get(); };

Find rackFaceplate (Panel* KolvariumEditor::RackContent::*panel)
{
    // Covers devices that stand in a rack panel of their own instead of the bay; the member
    // pointer selects the panel, and its current faceplate is read at call time.
    return [panel] (ContentWindow& w) { return (w.content().*panel)->faceplate.get(); };
}

struct Row
{
    const char* device;
    // Parameters set on top of the empty chain, so that the device under test is the one stage in
    // use.
    std::vector<std::pair<const char*, float>> routing;
    Find find;
    Tick tick;
    /** The readings that move it; every other reading leaves it still. */
    std::vector<const char*> follows;
};

const Row rows[] {
    { "API 312", { { "routing.preampModel", 1 } }, bayModule (0), ticker<Api312ModulePanel>(),
        { "preampOutputLevel" } },
    { "SSL 4000 G", { { "routing.compModel", 0 } }, bayModule (2), ticker<SslGCompModulePanel>(), { "grLevel" } },
    // The 2254's meter selector starts on gain reduction.
    { "Neve 2254", { { "routing.compModel", 1 } }, bayModule (2), ticker<Neve2254ModulePanel>(), { "grLevel" } },
    { "Neve 33609", { { "routing.compModel", 3 } }, bayModule (2), ticker<Neve33609ModulePanel>(), { "grLevel" } },
    { "LA-2A", { { "routing.compModel", 5 } }, bayModule (2), ticker<La2aModulePanel>(), { "grLevel", "outLevel" } },
    { "UREI 1176LN", { { "routing.compModel", 6 } }, bayModule (2), ticker<Urei1176ModulePanel>(),
        { "grLevel", "outLevel" } },
    { "SSL 9000 J dynamics", { { "routing.compModel", 7 } }, sslUnit, ticker<Ssl9kjDynModulePanel>(), { "grLevel" } },
    { "Fairchild 670", { { "routing.compModel", 4 } }, rackFaceplate (&KolvariumEditor::RackContent::compPanel),
        ticker<Fairchild670ModulePanel>(), { "grLevel" } },
    { "Neve 2264A", { { "routing.limiterModel", 1 } }, limiterUnit, ticker<Neve2264ModulePanel>(),
        { "limiterGrLevel" } },
    { "Pye 4060", { { "routing.limiterModel", 5 } }, limiterUnit, ticker<Pye4060Panel>(),
        { "limiterGrLevel", "outLevel" } },
    { "Altec 436C", { { "routing.limiterModel", 2 } }, rackFaceplate (&KolvariumEditor::RackContent::limiterPanel),
        ticker<Altec436cPanel>(), { "limiterGrLevel", "outLevel" } },
    { "dbx 160", { { "routing.limiterModel", 3 } }, rackFaceplate (&KolvariumEditor::RackContent::limiterPanel),
        ticker<Dbx160Panel>(), { "limiterGrLevel", "outLevel" } },
    { "dbx 160X", { { "routing.limiterModel", 4 } }, rackFaceplate (&KolvariumEditor::RackContent::limiterPanel),
        ticker<Dbx160xPanel>(), { "limiterGrLevel", "outLevel" } },
};

TEST (RackMeterSources, EachMeteringFaceplateFollowsItsOwnReadings)
{
    ContentWindow window;
    auto& rack = *window.rack;
    // Puts all five readings back, so that a faceplate is never moved by a value left over from
    // the reading or the row before.
    const auto rest = [&rack]
    {
        for (const auto& reading : readings)
            (rack.*reading.member).store (reading.rest);
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.device);
        // Emptying the chain first removes the previous row's device, which may belong to another
        // stage: the row after the Fairchild 670, for one, sets only the limiter model.
        window.route (kol::test::emptyChain);
        for (const auto& [id, value] : row.routing)
            window.set (id, value);
        // The window's tick builds the faceplate for the new routing, so the lookup has to come
        // after it.
        kol::test::tick (*window.editor);
        auto* faceplate = row.find (window);
        ASSERT_NE (faceplate, nullptr);

        for (const auto& reading : readings)
        {
            rest();
            // Needles and lamps settle at rest before the probe listens: ten quiet ticks in a row.
            kol::test::RepaintProbe probe (*faceplate);
            // A needle near its rest may skip a repaint and then move again, so one quiet tick is
            // not enough: any repaint sets the count back to 0. The limit of 3000 ends the loop
            // for a faceplate that never settles.
            for (int i = 0, quiet = 0; i < 3000 && quiet < 10; ++i)
            {
                probe.clear();
                row.tick (*faceplate);
                quiet = probe.nothingRepainted() ? quiet + 1 : 0;
            }
            ASSERT_TRUE (probe.nothingRepainted()) << "settles at rest";
            (rack.*reading.member).store (reading.moved);
            // The probe is not cleared between these ticks, so a repaint on any of the ten counts,
            // also when a slow needle takes a few ticks to show a change.
            for (int i = 0; i < 10; ++i)
                row.tick (*faceplate);

            // The names are compared as strings, since comparing two const char pointers would
            // compare addresses.
            const bool follows = std::find_if (row.follows.begin(), row.follows.end(),
                                     [&reading] (const char* name) { return juce::String (name) == reading.name; })
                != row.follows.end();
            // The check works in both directions. For the LA-2A, grLevel and outLevel must cause a
            // repaint, while limiterGrLevel, eqInputLevel and preampOutputLevel must not.
            EXPECT_EQ (!probe.nothingRepainted(), follows) << reading.name;
        }
        rest();
    }
}

} // namespace
