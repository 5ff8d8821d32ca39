// Where the rack content puts the bay, its devices, the stage panels, the rack frame and the tape
// room for a chain, read from the window after a render at the opening size (rack width 1242),
// and where the zoom view puts a faceplate.

#include "ContentFixture.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace
{

using Rect = juce::Rectangle<int>;
using kol::test::ContentWindow;

// One expected position in a chain. The component is a function of the window, called only after
// the chain's routing has been applied, so the table can be built before a window exists and no
// row holds a pointer left from an earlier chain.
struct Place
{
    const char* what;
    std::function<juce::Component*(ContentWindow&)> component;
    // Relative to the component's parent: devices count from the bay's corner, the bay and the
    // panels from the content's. Devices in a row stand side by side without a gap: in the default
    // chain the Neve 1073 ends at 10 + 73 = 83, where the SSL 4000 G starts.
    Rect bounds; ///< empty: the component is absent or hidden
};

// Turns a hidden component into null, so a panel that exists but is not shown passes the same
// absence check as one that is not there.
juce::Component* shown (juce::Component* c)
{
    return c != nullptr && c->isVisible() ? c : nullptr;
}

// The table uses slot 0 for the preamp, 1 for the equaliser and 2 for the compressor. The lookup
// does not go through shown(), so a device that exists but is hidden fails the test instead of
// counting as absent.
std::function<juce::Component*(ContentWindow&)> module (int j)
{
    return [j] (ContentWindow& w) { return w.bay().modules[size_t (j)].get(); };
}

// Takes a pointer to member because the table names its panels before any content exists; each
// lookup applies it to the window under test.
std::function<juce::Component*(ContentWindow&)> panel (Panel* KolvariumEditor::RackContent::*which)
{
    return [which] (ContentWindow& w) { return shown (w.content().*which); };
}

const auto filterUnit = [] (ContentWindow& w) -> juce::Component* { return w.bay().filterUnit.get(); };
const auto sslUnit = [] (ContentWindow& w) -> juce::Component* { return w.bay().sslUnit.get(); };
const auto limiterUnit = [] (ContentWindow& w) -> juce::Component* { return w.bay().limiterUnit.get(); };
const auto bay = [] (ContentWindow& w) -> juce::Component* { return &w.bay(); };

struct Chain
{
    const char* name;
    std::vector<std::pair<const char*, float>> routing; ///< set over the empty chain
    std::vector<Place> places;
    // In the bay's coordinates. The lower rail starts 14 px above the bottom of the devices in
    // front of it: 36 + 334 - 14 = 356 for a narrow row, 36 + 223 - 14 = 245 behind the 1176.
    std::vector<int> rails;
    // In the content's coordinates, empty when the chain has none. The frame starts 6 px below the
    // bay (2 + 386 + 6 = 394) and ends 20 px below its last panel (746 + 136 + 20 = 902); the tape
    // room follows 8 px further down, at 910.
    Rect rackFrame, tapeRoom;
    // The required height is the bottom of the lowest part plus a margin: 14 px below a tape room
    // or rack frame (910 + 668 + 14 = 1592), 20 px when the bay stands alone (2 + 386 + 20 = 408).
    // roomH is 0 without a tape machine.
    int roomH, requiredHeight;
};

// At rack width 1242 the bay is 1230 wide: 63.684 px per inch, narrow devices 334 high.
const Chain chains[] {
    { "default chain",
        { { "routing.preampModel", 0 }, { "routing.eqModel", 0 }, { "routing.compModel", 0 },
            { "routing.tapeModel", 0 }, { "routing.exciterModel", 0 } },
        {
            { "bay", bay, { 6, 2, 1230, 386 } },
            { "Neve 1073", module (0), { 10, 36, 73, 334 } },
            { "SSL 4000 G", module (2), { 83, 36, 191, 334 } },
            { "Pultec EQP-1A panel", panel (&KolvariumEditor::RackContent::eqPanel), { 20, 414, 1202, 332 } },
            { "Aphex 204 panel", panel (&KolvariumEditor::RackContent::exciterPanel), { 20, 746, 1202, 136 } },
            { "Studer A80 panel", panel (&KolvariumEditor::RackContent::tapePanel), { 20, 938, 1202, 626 } },
            { "compressor panel", panel (&KolvariumEditor::RackContent::compPanel), {} },
            { "preamp panel", panel (&KolvariumEditor::RackContent::preampPanel), {} },
        },
        { 36, 356 }, { 6, 394, 1230, 508 }, { 6, 910, 1230, 668 }, 668, 1592 },
    { "everything empty", {}, { { "bay", bay, { 6, 2, 1230, 51 } } }, {}, {}, {}, 0, 73 },
    { "LA-2A below a narrow row, Neve 2264A ending it",
        { { "routing.preampModel", 0 }, { "routing.eqModel", 1 }, { "routing.compModel", 5 },
            { "routing.limiterModel", 1 } },
        {
            { "bay", bay, { 6, 2, 1230, 728 } },
            { "Neve 1073", module (0), { 10, 36, 73, 334 } },
            { "API 550A", module (1), { 83, 36, 96, 334 } },
            { "LA-2A", module (2), { 10, 378, 1210, 334 } },
            { "Neve 2264A", limiterUnit, { 179, 36, 96, 334 } },
            { "limiter panel", panel (&KolvariumEditor::RackContent::limiterPanel), {} },
        },
        { 36, 698 }, {}, {}, 0, 750 },
    { "LA-2A first, Neve 2264A alone below it",
        { { "routing.eqModel", 0 }, { "routing.compModel", 5 }, { "routing.limiterModel", 1 } },
        {
            { "bay", bay, { 6, 2, 1230, 728 } },
            { "LA-2A", module (2), { 10, 36, 1210, 334 } },
            { "Neve 2264A", limiterUnit, { 10, 378, 96, 334 } },
            { "Pultec EQP-1A panel", panel (&KolvariumEditor::RackContent::eqPanel), { 20, 756, 1202, 332 } },
        },
        { 36, 698 }, { 6, 736, 1230, 372 }, {}, 0, 1122 },
    { "only a full-width 1176", { { "routing.compModel", 6 } },
        { { "bay", bay, { 6, 2, 1230, 274 } }, { "UREI 1176LN", module (2), { 10, 36, 1210, 223 } } }, { 36, 245 }, {},
        {}, 0, 296 },
    { "only a Pye 4060", { { "routing.limiterModel", 5 } },
        { { "bay", bay, { 6, 2, 1230, 386 } }, { "Pye 4060", limiterUnit, { 10, 36, 167, 334 } } }, { 36, 356 }, {}, {},
        0, 408 },
    { "SSL unit beside the SSL 9000 J equaliser",
        { { "routing.preampModel", 1 }, { "routing.eqModel", 4 }, { "routing.filterModel", 1 } },
        {
            { "API 312", module (0), { 10, 36, 96, 334 } },
            { "SSL unit", sslUnit, { 106, 36, 102, 334 } },
            { "SSL 9000 J EQ", module (1), { 208, 36, 102, 334 } },
            { "filter panel", panel (&KolvariumEditor::RackContent::filterPanel), {} },
        },
        { 36, 356 }, {}, {}, 0, 408 },
    { "Neve 1073 filter first in the row",
        { { "routing.preampModel", 1 }, { "routing.eqModel", 1 }, { "routing.filterModel", 2 } },
        {
            { "Neve 1073 filter", filterUnit, { 10, 36, 73, 334 } },
            { "API 312", module (0), { 83, 36, 96, 334 } },
            { "API 550A", module (1), { 179, 36, 96, 334 } },
        },
        { 36, 356 }, {}, {}, 0, 408 },
    { "rack faceplates from their aspects",
        { { "routing.filterModel", 4 }, { "routing.compModel", 4 }, { "routing.limiterModel", 4 },
            { "routing.tapeModel", 2 } },
        {
            { "bay", bay, { 6, 2, 1230, 51 } },
            { "Pultec HLF-3C panel", panel (&KolvariumEditor::RackContent::filterPanel), { 20, 79, 1202, 220 } },
            { "Fairchild 670 panel", panel (&KolvariumEditor::RackContent::compPanel), { 20, 299, 1202, 633 } },
            { "dbx 160X panel", panel (&KolvariumEditor::RackContent::limiterPanel), { 20, 932, 1202, 111 } },
            { "Ampex ATR-102 panel", panel (&KolvariumEditor::RackContent::tapePanel), { 20, 1099, 1202, 626 } },
        },
        {}, { 6, 59, 1230, 1004 }, { 6, 1071, 1230, 668 }, 668, 1753 },
    { "the other limiter and filter aspects", { { "routing.filterModel", 5 }, { "routing.limiterModel", 2 } },
        {
            { "UREI 565 panel", panel (&KolvariumEditor::RackContent::filterPanel), { 20, 79, 1202, 319 } },
            { "Altec 436C panel", panel (&KolvariumEditor::RackContent::limiterPanel), { 20, 398, 1202, 221 } },
        },
        {}, { 6, 59, 1230, 580 }, {}, 0, 653 },
    { "dbx 160", { { "routing.limiterModel", 3 } },
        { { "dbx 160 panel", panel (&KolvariumEditor::RackContent::limiterPanel), { 20, 79, 1202, 286 } } }, {},
        { 6, 59, 1230, 326 }, {}, 0, 399 },
};

// Runs all chains through one window, so anything left over from one chain shows up as a wrong
// place in the next.
TEST (RackContentGeometry, ChainsAtTheOpeningWidth)
{
    ContentWindow window;
    kol::test::snapshot (*window.editor);
    // The expected numbers hold for this width alone, so another width ends the test here instead
    // of failing row after row.
    ASSERT_EQ (window.content().getWidth(), 1242);
    for (const auto& chain : chains)
    {
        SCOPED_TRACE (chain.name);
        // A chain lists only the stages that differ from empty, so the stages of the chain before
        // must be cleared first. This takes a tick of its own; the new values then go in together
        // under the single tick below.
        window.route (kol::test::emptyChain);
        for (const auto& [id, value] : chain.routing)
            window.set (id, value);
        kol::test::tick (*window.editor);

        for (const auto& place : chain.places)
        {
            // A missing component is recorded without ending the test, so the remaining places and
            // chains are still checked.
            auto* c = place.component (window);
            if (place.bounds.isEmpty())
                EXPECT_EQ (c, nullptr) << place.what;
            else if (c == nullptr)
                ADD_FAILURE() << place.what << " is missing";
            else
            {
                EXPECT_EQ (c->getBounds(), place.bounds) << place.what;
                EXPECT_TRUE (c->isVisible()) << place.what;
            }
        }
        EXPECT_EQ (window.bay().railYs, chain.rails);
        EXPECT_EQ (window.content().rackFrame, chain.rackFrame);
        EXPECT_EQ (window.content().tapeRoom, chain.tapeRoom);
        EXPECT_EQ (window.content().roomH(), chain.roomH);
        EXPECT_EQ (window.content().requiredHeight(), chain.requiredHeight);
        // The window gives the content the height it needs on the tick after the change.
        EXPECT_EQ (window.content().getHeight(), chain.requiredHeight);
    }
}

TEST (RackContentGeometry, GlassesCoverTheirDevicesExactly)
{
    ContentWindow window;
    // Picks a chain that fills the module slots, the SSL unit and the limiter unit at once, so the
    // glasses read below exist.
    window.route ({ { "routing.preampModel", 1 }, { "routing.eqModel", 4 }, { "routing.filterModel", 1 },
        { "routing.limiterModel", 5 }, { "routing.compModel", 5 } });
    auto& b = window.bay();
    for (int j = 0; j < 5; ++j)
    {
        // A slot has both a device and its glass or neither; a glass without a device would lie
        // over an empty place.
        ASSERT_EQ (b.modules[size_t (j)] == nullptr, b.glasses[size_t (j)] == nullptr) << j;
        if (b.modules[size_t (j)] != nullptr)
        {
            EXPECT_EQ (b.glasses[size_t (j)]->getBounds(), b.modules[size_t (j)]->getBounds()) << j;
            // A higher child index lies further in front, so the glass is drawn over its device
            // and meets the mouse before it.
            EXPECT_GT (b.getIndexOfChildComponent (b.glasses[size_t (j)].get()),
                b.getIndexOfChildComponent (b.modules[size_t (j)].get()));
        }
    }
    EXPECT_EQ (b.sslGlass->getBounds(), b.sslUnit->getBounds());
    EXPECT_EQ (b.limiterGlass->getBounds(), b.limiterUnit->getBounds());

    // The panel pointers are read before the route() in the loop body, so the check relies on the
    // panels staying the same objects while the routing changes what they hold.
    for (auto* p : { window.content().eqPanel, window.content().tapePanel, window.content().exciterPanel })
    {
        window.route ({ { "routing.eqModel", 0 }, { "routing.tapeModel", 0 }, { "routing.exciterModel", 0 } });
        ASSERT_NE (p->glass, nullptr);
        EXPECT_EQ (p->glass->getBounds(), p->getLocalBounds());
        EXPECT_EQ (p->faceplate->getBounds(), p->getLocalBounds());
        EXPECT_FALSE (p->titleLabel.isVisible());
    }
}

TEST (RackContentGeometry, PanelHeightsFollowTheWidthButFixedHintsDoNot)
{
    ContentWindow window;
    window.route ({ { "routing.eqModel", 0 }, { "routing.tapeModel", 0 }, { "routing.exciterModel", 0 } });
    window.editor->setSize (2000, 1176);
    kol::test::tick (*window.editor);
    auto& c = window.content();
    ASSERT_EQ (c.getWidth(), 1992);
    // The panel is 40 px narrower than the content, and the Pultec's height follows from its
    // aspect: 1952 / 3.62 = 539.2, so 539, against 1202 / 3.62 = 332 at the opening width.
    EXPECT_EQ (c.eqPanel->getHeight(), int (std::lroundf (1952.0f / 3.62f)));
    // The tape machine and the Aphex keep the heights they have at the opening width, and so does
    // the tape room around the machine.
    EXPECT_EQ (c.tapePanel->getHeight(), 626);
    EXPECT_EQ (c.exciterPanel->getHeight(), 136);
    EXPECT_EQ (c.roomH(), 668);
    EXPECT_EQ (c.getHeight(), c.requiredHeight());
}

TEST (RackContentGeometry, StripJumpsScrollToTheStagesPanel)
{
    ContentWindow window;
    auto& e = *window.editor;
    // Default chain: the Pultec EQP-1A at 414 and the Aphex 204 at 746 in the rack; the filter,
    // preamp, compressor and limiter have no rack panel.
    e.jumpToStage (kol::routing::equaliser);
    // The view stops 6 px above the panel: 414 - 6 = 408, and 746 - 6 = 740 for the exciter.
    EXPECT_EQ (e.rackViewport.getViewPositionY(), 408);
    e.jumpToStage (kol::routing::exciter);
    EXPECT_EQ (e.rackViewport.getViewPositionY(), 740);
    e.jumpToFixedStage (0);
    // The view stood at 740 before this jump, so 0 shows that a stage without a rack panel scrolls
    // back up to the bay.
    EXPECT_EQ (e.rackViewport.getViewPositionY(), 0);

    window.route ({ { "routing.limiterModel", 4.0f } });
    e.jumpToFixedStage (1);
    // Taken from the panel itself, since its place depends on the heights of the panels above it.
    EXPECT_EQ (e.rackViewport.getViewPositionY(), window.content().limiterPanel->getY() - 6);
    e.jumpToStage (kol::routing::compressor);
    EXPECT_EQ (e.rackViewport.getViewPositionY(), 0);
}

TEST (RackContentGeometry, BayNarrowerThanFortyPixelsKeepsItsInch)
{
    ContentWindow window;
    window.route (kol::test::emptyChain);
    window.route ({ { "routing.limiterModel", 5 } });
    auto& b = window.bay();
    // Sizes the bay directly with no tick after it, so the bounds come from the bay's own layout.
    // The inch is worked out as for a width of 40, (40 - 20) / 19 px; 30 would give only 10 / 19
    // and shrink the device further.
    b.setSize (30, 200);
    // 20 / 19 px per inch: 5.25 in is 6 px, 2.625 in is 3 px.
    EXPECT_EQ (b.limiterUnit->getBounds(), Rect (10, 36, 3, 6));
}

struct Sample
{
    const char* what;
    juce::Point<int> at; ///< in the bay's coordinates
    bool light;
};

TEST (RackContentGeometry, BayPaintsThePowerPlateOnlyWhereNoDeviceStands)
{
    ContentWindow window;
    // With u at 63.684 px the plate reaches from about 991 to 1220. The default chain's devices
    // end at 83 + 191 = 274, so x = 1100 lies on bare plate.
    auto& b = window.bay();
    // The plate stands at the right end of the upper rail: left edge 1220 − 3.6 u.
    const juce::Point<int> onPlate { 1100, 300 };
    auto image = kol::test::snapshot (b);
    EXPECT_GT (image.getPixelAt (onPlate.x, onPlate.y).getBrightness(), 0.55f) << "default chain: plate drawn";
    EXPECT_LT (image.getPixelAt (600, 31).getBrightness(), 0.1f) << "the frame's dark inside";

    window.route (kol::test::emptyChain);
    window.route ({ { "routing.compModel", 6 } });
    image = kol::test::snapshot (b);
    // Sampled at y = 100 because the bay is only 274 high here, which puts y = 300 outside the
    // picture. The 1176 covers x 10 to 1220 and y 36 to 259.
    EXPECT_LT (image.getPixelAt (1100, 100).getBrightness(), 0.55f) << "the 1176 covers the plate's place";

    window.route (kol::test::emptyChain);
    image = kol::test::snapshot (b);
    EXPECT_TRUE (b.railYs.empty());
    // An empty bay is 51 high, so the sample moves up to y = 40 to stay inside it.
    EXPECT_LT (image.getPixelAt (onPlate.x, 40).getBrightness(), 0.1f) << "no rails, no plate";
}

/** Where the screws drawn over the children land: the over-children paint alone, on clear pixels. */
juce::Image screwsOf (juce::Component& c, void (juce::Component::*paintOver) (juce::Graphics&))
{
    // The call goes through a pointer to the base class's virtual method and still reaches the
    // component's own override. Children and background are left out, so whatever is opaque in the
    // picture was drawn by that method.
    return kol::test::paintToImage (c.getWidth(), c.getHeight(), [&] (juce::Graphics& g) { (c.*paintOver) (g); });
}

bool screwAt (const juce::Image& image, float x, float y)
{
    // The picture starts transparent, so a nearly opaque pixel means a screw was drawn there; the
    // threshold leaves out faint edges and shadows.
    return kol::test::pixelAt (image, { x, y }).getAlpha() > 200;
}

TEST (RackContentGeometry, EarScrewsOverEveryRackUnitButTheDbx160AndTheTapeMachine)
{
    ContentWindow window;
    auto& c = window.content();
    struct Row
    {
        const char* what;
        float limiterModel;
        bool limiterScrews;
    };
    // The three limiters are tested beside the same equaliser and tape machine, so only the
    // limiter's answer changes from row to row.
    const Row rows[] { { "Altec 436C", 2, true }, { "dbx 160", 3, false }, { "dbx 160X", 4, true } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        window.route (kol::test::emptyChain);
        window.route (
            { { "routing.limiterModel", row.limiterModel }, { "routing.eqModel", 0 }, { "routing.tapeModel", 0 } });
        const auto image = screwsOf (c, &juce::Component::paintOverChildren);
        for (auto* panel : { c.eqPanel, c.limiterPanel, c.tapePanel })
        {
            const auto b = panel->getBounds().toFloat();
            // Pixels per inch, a faceplate being 19 inches wide: 1202 / 19 = 63.3. The screws are
            // looked for 8 px in from the sides and a quarter inch, about 16 px, from the top and
            // bottom edges.
            const float k = b.getWidth() / 19.0f;
            // The limiter's answer comes from the row; of the other two, the equaliser must have
            // screws and the tape machine none.
            const bool expected = panel == c.limiterPanel ? row.limiterScrews : panel != c.tapePanel;
            for (const float x : { b.getX() + 8.0f, b.getRight() - 8.0f })
                for (const float y : { b.getY() + 0.25f * k, b.getBottom() - 0.25f * k })
                    EXPECT_EQ (screwAt (image, x, y), expected) << panel->titleLabel.getText() << " " << x << "," << y;
        }
    }
}

TEST (RackContentGeometry, BayScrewsNarrowDevicesToTheRailsTheyTouchAndFullWidthOnesByTheirEars)
{
    ContentWindow window;
    window.route (kol::test::emptyChain);
    // The LA-2A below the narrow row: the lower rail lies behind the LA-2A alone.
    window.route ({ { "routing.preampModel", 0 }, { "routing.eqModel", 1 }, { "routing.compModel", 5 },
        { "routing.limiterModel", 1 } });
    auto& b = window.bay();
    // The fixed heights probed below, 43 and 705, lie 7 px under the tops of these two rails, so
    // other rails would make them meaningless.
    ASSERT_EQ (b.railYs, (std::vector<int> { 36, 698 }));
    const auto image = screwsOf (b, &juce::Component::paintOverChildren);

    for (auto* narrow : { b.modules[0].get(), b.modules[1].get(), b.limiterUnit.get() })
    {
        const auto d = narrow->getBounds().toFloat();
        for (const float x : { d.getX() + 9.0f, d.getRight() - 9.0f })
        {
            EXPECT_TRUE (screwAt (image, x, 43.0f)) << "upper rail at " << x;
            // The narrow devices end at y = 370, far above the lower rail. For the Neve 1073 the
            // probe at (19, 705) lies only about 9 px from the LA-2A ear screw looked for at (18,
            // 696), so a much larger screw would reach it.
            EXPECT_FALSE (screwAt (image, x, 705.0f)) << "lower rail at " << x;
        }
    }
    const auto la2a = b.modules[2]->getBounds().toFloat();
    const float k = la2a.getWidth() / 19.0f;
    for (const float x : { la2a.getX() + 8.0f, la2a.getRight() - 8.0f })
        for (const float y : { la2a.getY() + 0.25f * k, la2a.getBottom() - 0.25f * k })
            EXPECT_TRUE (screwAt (image, x, y)) << "LA-2A ear at " << x << "," << y;
    // A point in the middle must stay clear, or a paint that covered the whole device would pass
    // the ear checks too.
    EXPECT_FALSE (screwAt (image, la2a.getCentreX(), la2a.getCentreY()));

    window.route (kol::test::emptyChain);
    EXPECT_TRUE (kol::test::paintedArea (screwsOf (b, &juce::Component::paintOverChildren)).isEmpty())
        << "no rails, no screws";
}

TEST (RackContentGeometry, AFaceplateBuiltAgainAtAnUnchangedWidthFillsItsPanelLikeTheFirst)
{
    ContentWindow window;
    auto& c = window.content();
    window.route ({ { "routing.limiterModel", 2 } });
    ASSERT_NE (c.limiterPanel->faceplate, nullptr);
    // The bounds are copied as values, because the faceplate they came from may be gone once the
    // limiter is routed away.
    const auto first = c.limiterPanel->faceplate->getBounds();
    const auto panel = c.limiterPanel->getBounds();
    EXPECT_EQ (first, c.limiterPanel->getLocalBounds());

    window.route ({ { "routing.limiterModel", 0 } });
    EXPECT_FALSE (c.limiterPanel->isVisible());
    // The panel returns at the bounds it had, and JUCE calls resized() only when a size changes.
    // The new faceplate and glass must therefore get their bounds without relying on a resize of
    // the panel.
    window.route ({ { "routing.limiterModel", 2 } });
    ASSERT_NE (c.limiterPanel->faceplate, nullptr);
    EXPECT_TRUE (c.limiterPanel->isVisible());
    EXPECT_EQ (c.limiterPanel->getBounds(), panel);
    EXPECT_EQ (c.limiterPanel->faceplate->getBounds(), first);
    EXPECT_EQ (c.limiterPanel->glass->getBounds(), first);
}

TEST (ZoomGeometry, FitsInsideTheMarginAtTheAspect)
{
    struct Row
    {
        int w, h;
        float aspect;
        Rect expected;
    };
    // A margin of 40 px on each side leaves 1170 by 1096 of a 1250 by 1176 window. Aspect 3.62 is
    // bound by the width: 1170 / 3.62 = 323 high, centred at y = 426. Aspect 0.219 is bound by the
    // height: 1096 * 0.219 = 240 wide, centred at x = 505. A window of 60 has no room between the
    // margins, so the size stops at 0 instead of going negative and the corner stays at the
    // margin.
    const Row rows[] {
        { 1250, 1176, 3.62f, { 40, 426, 1170, 323 } },
        { 1250, 1176, 0.2190476f, { 505, 40, 240, 1096 } },
        { 2500, 2352, 3.62f, { 40, 842, 2420, 669 } },
        { 1250, 1176, 1.0f, { 77, 40, 1096, 1096 } },
        { 60, 60, 2.0f, { 40, 40, 0, 0 } },
    };
    for (const auto& row : rows)
        EXPECT_EQ (ZoomOverlay::contentBounds (row.w, row.h, row.aspect), row.expected) << row.w << " " << row.aspect;
}

} // namespace
