// Switching a stage's model: from the host or from the window's routing menu, the next tick
// rebuilds only that stage's faceplate, with the right device and title; every model of every
// stage builds, zooms and destroys its faceplate (the asan run checks each of them).

#include "ContentFixture.h"
#include "harness/Harness.h"
#include "panels/classic/Api312ModulePanel.h"
#include "panels/classic/Api550aModulePanel.h"
#include "panels/classic/Fairchild670ModulePanel.h"
#include "panels/classic/La2aModulePanel.h"
#include "panels/classic/Neve1073ModulePanel.h"
#include "panels/classic/Neve1081ModulePanel.h"
#include "panels/classic/Neve2254ModulePanel.h"
#include "panels/classic/Neve33609ModulePanel.h"
#include "panels/classic/Urei1176ModulePanel.h"
#include "panels/console/Altec436cPanel.h"
#include "panels/console/AmpexAtr102Panel.h"
#include "panels/console/Aphex204Panel.h"
#include "panels/console/Dbx160Panel.h"
#include "panels/console/Dbx160xPanel.h"
#include "panels/console/Hlf3cFilterPanel.h"
#include "panels/console/Neve2264ModulePanel.h"
#include "panels/console/PultecEqp1aPanel.h"
#include "panels/console/Pye4060Panel.h"
#include "panels/console/Ssl9kjDynModulePanel.h"
#include "panels/console/Ssl9kjModulePanel.h"
#include "panels/console/Ssl9kjPreModulePanel.h"
#include "panels/console/SslGCompModulePanel.h"
#include "panels/console/Studer017ModulePanel.h"
#include "panels/console/StuderA80Panel.h"
#include "panels/console/TridentArangeModulePanel.h"
#include "panels/console/UreiFilterPanel.h"
#include "support/XErrors.h"

#include <gtest/gtest.h>

#include <map>
#include <typeinfo>

namespace
{

using kol::ChainStage;
using kol::test::ContentWindow;

/** Where a stage's device stands. */
enum class Where
{
    // The model stands for an empty stage: all places the stage owns must be empty.
    none,
    bayPreamp,
    bayEq,
    bayComp,
    filterUnit,
    sslUnit,
    limiterUnit,
    // The device stands in the stage's own panel and not in the module bay or one of its units.
    rack
};

/** The faceplate class a device must be. */
struct Device
{
    // Null means that no device is expected. A type_info object lives as long as the program, so a
    // plain pointer to it is enough.
    const std::type_info* type = nullptr;

    // typeid on a reference gives the class of the actual object, and the match is exact: a class
    // derived from the expected one would fail here, where a dynamic_cast would let it through.
    bool matches (const juce::Component& c) const { return type != nullptr && typeid (c) == *type; }
    juce::String describe() const { return type != nullptr ? type->name() : "none"; }
};

const char* typeName (const juce::Component& c)
{
    return typeid (c).name();
}

template <typename T> Device is()
{
    return { &typeid (T) };
}

struct Row
{
    ChainStage stage;
    // The value written to the stage's routing parameter.
    int model;
    Where where;
    Device device;
    const char* title; ///< the stage panel's title afterwards; null: it keeps the title it had
};

// Over a chain where every other stage is empty: the preamp's Neve 1073 does not carry the
// equaliser, and nothing pairs with the filter units.
const Row rows[] {
    { ChainStage::filter, 1, Where::sslUnit, is<Ssl9kjDynModulePanel>(), nullptr },
    { ChainStage::filter, 2, Where::filterUnit, is<Neve1073ModulePanel>(), nullptr },
    { ChainStage::filter, 3, Where::filterUnit, is<Neve1081ModulePanel>(), nullptr },
    { ChainStage::filter, 4, Where::rack, is<Hlf3cFilterPanel>(), "FILTER  -  PULTEC HLF-3C" },
    { ChainStage::filter, 5, Where::rack, is<UreiFilterPanel>(), "FILTER  -  UREI 565" },
    { ChainStage::filter, 0, Where::none, {}, "FILTER  -  UREI 565" },
    { ChainStage::preamp, 0, Where::bayPreamp, is<Neve1073ModulePanel>(), "PREAMP  -  NEVE 1073" },
    { ChainStage::preamp, 1, Where::bayPreamp, is<Api312ModulePanel>(), "PREAMP  -  API 312" },
    { ChainStage::preamp, 3, Where::bayPreamp, is<Ssl9kjPreModulePanel>(), "PREAMP  -  EMPTY" },
    { ChainStage::preamp, 2, Where::none, {}, "PREAMP  -  EMPTY" },
    { ChainStage::eq, 0, Where::rack, is<PultecEqp1aPanel>(), "EQ  -  PULTEC EQP-1A  [PROTOTYPE]" },
    { ChainStage::eq, 1, Where::bayEq, is<Api550aModulePanel>(), "EQ  -  API 550A   ->   MODULE BAY" },
    { ChainStage::eq, 2, Where::bayEq, is<Neve1073ModulePanel>(), "EQ  -  NEVE 1073   ->   MODULE BAY" },
    { ChainStage::eq, 3, Where::bayEq, is<TridentArangeModulePanel>(), "EQ  -  TRIDENT A-RANGE   ->   MODULE BAY" },
    { ChainStage::eq, 4, Where::bayEq, is<Ssl9kjModulePanel>(), "EQ  -  SSL 9000 J   ->   MODULE BAY" },
    { ChainStage::eq, 5, Where::bayEq, is<Neve1081ModulePanel>(), "EQ  -  NEVE 1081   ->   MODULE BAY" },
    { ChainStage::eq, 7, Where::bayEq, is<Studer017ModulePanel>(), "EQ  -  STUDER INPUT 7.090.017   ->   MODULE BAY" },
    { ChainStage::eq, 6, Where::none, {}, "EQ  -  EMPTY" },
    { ChainStage::comp, 0, Where::bayComp, is<SslGCompModulePanel>(), "COMPRESSOR  -  SSL 4000 G BUS" },
    { ChainStage::comp, 1, Where::bayComp, is<Neve2254ModulePanel>(), "COMPRESSOR  -  NEVE 2254" },
    { ChainStage::comp, 3, Where::bayComp, is<Neve33609ModulePanel>(), "COMPRESSOR  -  NEVE 33609" },
    { ChainStage::comp, 4, Where::rack, is<Fairchild670ModulePanel>(), "COMPRESSOR  -  FAIRCHILD 670" },
    { ChainStage::comp, 5, Where::bayComp, is<La2aModulePanel>(), "COMPRESSOR  -  TELETRONIX LA-2A" },
    { ChainStage::comp, 6, Where::bayComp, is<Urei1176ModulePanel>(), "COMPRESSOR  -  UREI 1176LN" },
    { ChainStage::comp, 7, Where::sslUnit, is<Ssl9kjDynModulePanel>(), "COMPRESSOR  -  SSL 9000 J" },
    { ChainStage::comp, 2, Where::none, {}, "COMPRESSOR  -  EMPTY" },
    { ChainStage::tape, 0, Where::rack, is<StuderA80Panel>(), "TAPE  -  STUDER A80  [PROTOTYPE]" },
    { ChainStage::tape, 2, Where::rack, is<AmpexAtr102Panel>(), "TAPE  -  AMPEX ATR-102  [PROTOTYPE]" },
    { ChainStage::tape, 1, Where::none, {}, "TAPE  -  EMPTY" },
    { ChainStage::exciter, 0, Where::rack, is<Aphex204Panel>(), "EXCITER  -  APHEX 204  [PROTOTYPE]" },
    { ChainStage::exciter, 1, Where::none, {}, "EXCITER  -  EMPTY" },
    { ChainStage::limiter, 1, Where::limiterUnit, is<Neve2264ModulePanel>(), "LIMITER" },
    { ChainStage::limiter, 2, Where::rack, is<Altec436cPanel>(), "LIMITER  -  Altec 436C" },
    { ChainStage::limiter, 3, Where::rack, is<Dbx160Panel>(), "LIMITER  -  dbx 160" },
    { ChainStage::limiter, 4, Where::rack, is<Dbx160xPanel>(), "LIMITER  -  dbx 160X" },
    { ChainStage::limiter, 5, Where::limiterUnit, is<Pye4060Panel>(), "LIMITER  -  dbx 160X" },
    { ChainStage::limiter, 0, Where::none, {}, "LIMITER  -  dbx 160X" },
};

juce::String parameterOf (ChainStage stage)
{
    return kol::ui::modelParameterOf (stage);
}

Panel* panelOf (KolvariumEditor::RackContent& c, ChainStage stage)
{
    // The order must follow the values of ChainStage, because the stage is used as the index
    // below: filter is 0, eq is 2 and tape is 4.
    Panel* panels[] { c.filterPanel, c.preampPanel, c.eqPanel, c.compPanel, c.tapePanel, c.exciterPanel,
        c.limiterPanel };
    return panels[size_t (stage)];
}

std::string panelPlace (ChainStage stage)
{
    // Other tests write these names out: "panel 2" is the equaliser's, "panel 4" the tape
    // machine's and "panel 5" the exciter's.
    return "panel " + std::to_string (int (stage));
}

/** Every faceplate the rack content shows, by place. */
std::map<std::string, juce::Component*> faceplates (ContentWindow& w)
{
    auto& b = w.bay();
    // An empty place is entered as null and not left out, so two of these maps have the same keys
    // and can be compared place by place. The pointers own nothing: after a tick that rebuilds a
    // stage, an older map may hold the address of a destroyed faceplate, which may be compared but
    // not used.
    std::map<std::string, juce::Component*> all {
        { "bay preamp", b.modules[0].get() },
        { "bay eq", b.modules[1].get() },
        { "bay comp", b.modules[2].get() },
        { "bay tape", b.modules[3].get() },
        { "bay exciter", b.modules[4].get() },
        { "filter unit", b.filterUnit.get() },
        { "ssl unit", b.sslUnit.get() },
        { "limiter unit", b.limiterUnit.get() },
    };
    for (const auto stage : kol::chainStages)
        all[panelPlace (stage)] = panelOf (w.content(), stage)->faceplate.get();
    return all;
}

/** The places a stage's model decides besides its own panel. */
std::vector<std::string> placesOf (ChainStage stage)
{
    // The SSL unit is listed for both the filter and the compressor, since filter model 1 and
    // compressor model 7 each put the SSL 9000 J dynamics faceplate there. A switch of either
    // stage may therefore change it.
    const std::map<ChainStage, std::vector<std::string>> bayPlaces {
        { ChainStage::filter, { "filter unit", "ssl unit" } },
        { ChainStage::preamp, { "bay preamp" } },
        { ChainStage::eq, { "bay eq" } },
        { ChainStage::comp, { "bay comp", "ssl unit" } },
        { ChainStage::tape, { "bay tape" } },
        { ChainStage::exciter, { "bay exciter" } },
        { ChainStage::limiter, { "limiter unit" } },
    };
    auto places = bayPlaces.at (stage);
    // The stage's own panel is always added: a device that moves to the bay has to leave it empty.
    places.push_back (panelPlace (stage));
    return places;
}

std::string placeOf (const Row& row)
{
    const std::map<Where, std::string> places { { Where::bayPreamp, "bay preamp" }, { Where::bayEq, "bay eq" },
        { Where::bayComp, "bay comp" }, { Where::filterUnit, "filter unit" }, { Where::sslUnit, "ssl unit" },
        { Where::limiterUnit, "limiter unit" }, { Where::rack, panelPlace (row.stage) } };
    // Where::none is not in the map, so an empty stage gets an empty name. That equals no place,
    // and the caller then expects each place of the stage to hold nothing.
    const auto found = places.find (row.where);
    return found != places.end() ? found->second : std::string();
}

/** The glass that opens the zoom of the device at a place. */
PassiveGlass* glassOf (ContentWindow& w, const std::string& place)
{
    auto& b = w.bay();
    // The bay's tape and exciter slots have no entry, as no row of the table puts a device there.
    const std::map<std::string, PassiveGlass*> glasses { { "bay preamp", b.glasses[0].get() },
        { "bay eq", b.glasses[1].get() }, { "bay comp", b.glasses[2].get() }, { "filter unit", b.filterGlass.get() },
        { "ssl unit", b.sslGlass.get() }, { "limiter unit", b.limiterGlass.get() } };
    if (const auto found = glasses.find (place); found != glasses.end())
        return found->second;
    for (const auto stage : kol::chainStages)
        if (place == panelPlace (stage))
            return panelOf (w.content(), stage)->glass.get();
    // Reached for an empty stage, whose place has no name; the caller then skips the zoom check.
    return nullptr;
}

TEST (RackModelSwitch, EveryModelOfEveryStageBuildsOnlyItsOwnFaceplateAndZooms)
{
    ContentWindow window;
    auto& e = *window.editor;
    // Starts with all stages empty, so that a faceplate found later was put there by the table.
    window.route (kol::test::emptyChain);

    // The order of the rows matters. Each stage ends with its empty model, so the next stage again
    // starts over an empty chain, and a title that a model leaves alone is the one set by an
    // earlier row: limiter model 5 still shows "dbx 160X" from model 4.
    for (const auto& row : rows)
    {
        SCOPED_TRACE (parameterOf (row.stage) + " = " + juce::String (row.model));
        // Mark every faceplate: the ones that are not rebuilt keep the mark.
        for (auto& [place, c] : faceplates (window))
            if (c != nullptr)
                c->getProperties().set ("kept", true);

        window.set (parameterOf (row.stage), float (row.model));
        // Taken after the parameter is set but before the tick, because the rebuild belongs to the
        // tick: a difference between the two maps is then that tick's work.
        const auto before = faceplates (window);
        kol::test::tick (e);
        const auto after = faceplates (window);

        const auto owned = placesOf (row.stage);
        for (const auto& [place, c] : after)
        {
            const bool mine = std::find (owned.begin(), owned.end(), place) != owned.end();
            if (!mine)
            {
                EXPECT_EQ (c, before.at (place)) << place << " changed";
                if (c != nullptr)
                {
                    // The equal pointer above is not proof enough, since a new faceplate could be
                    // allocated at the address of the one just destroyed. The mark is a property
                    // of the object itself and would be lost with it.
                    EXPECT_TRUE (c->getProperties().contains ("kept")) << place << " was rebuilt";
                }
                continue;
            }
            if (place == placeOf (row))
            {
                ASSERT_NE (c, nullptr) << place;
                EXPECT_TRUE (row.device.matches (*c))
                    << place << " holds " << typeName (*c) << ", not " << row.device.describe();
                // The reverse of the check above: the new device must not carry the mark, which
                // shows that the old faceplate was replaced and not reused.
                EXPECT_FALSE (c->getProperties().contains ("kept")) << place << " was not rebuilt";
                EXPECT_TRUE (c->isVisible());
                // The new faceplate must already have its size, so the same tick has to lay it out
                // as well as build it.
                EXPECT_FALSE (c->getBounds().isEmpty()) << place;
            }
            else
                EXPECT_EQ (c, nullptr) << place << " should be empty";
        }

        auto* stagePanel = panelOf (window.content(), row.stage);
        if (row.title != nullptr)
        {
            EXPECT_EQ (stagePanel->titleLabel.getText(), juce::String (row.title));
        }
        // A device in the bay leaves its stage's panel hidden, though the title is still checked:
        // equaliser model 1 reads "MODULE BAY" on a panel that is not shown.
        EXPECT_EQ (stagePanel->isVisible(), row.where == Where::rack);

        // The zoom copy of the device: built live, and destroyed when the view closes.
        if (auto* glass = glassOf (window, placeOf (row)))
        {
            ASSERT_TRUE (glass->onClick);
            glass->onClick();
            ASSERT_NE (e.zoomOverlay, nullptr);
            ASSERT_NE (e.zoomOverlay->content, nullptr);
            EXPECT_TRUE (row.device.matches (*e.zoomOverlay->content)) << typeName (*e.zoomOverlay->content);
            // The faceplate in the rack has to stay where it is, so the zoom may not borrow it.
            EXPECT_NE (e.zoomOverlay->content.get(), after.at (placeOf (row))) << "the zoom shows a copy";
            // Escape makes the editor drop the overlay during this very call, so from here on the
            // overlay and its content must not be used; the next line only looks at the editor's
            // pointer.
            EXPECT_TRUE (e.zoomOverlay->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
            EXPECT_EQ (e.zoomOverlay, nullptr);
        }
    }
}

TEST (RackModelSwitch, ATickWithoutChangesRebuildsNothingAndSameHeightsKeepTheLayoutAndCaches)
{
    ContentWindow window;
    auto& e = *window.editor;
    e.setVisible (true);
    // The chain is left as the window opened it, since the test needs stages that are filled and a
    // tape machine in the rack.
    const auto first = faceplates (window);
    {
        kol::test::RepaintProbe probe (window.content());
        kol::test::tick (e, 3);
        EXPECT_TRUE (probe.nothingRepainted()) << "an idle tick asks the rack for no repaint";
    }
    EXPECT_EQ (faceplates (window), first);

    // Studer A80 to Ampex ATR-102: a new faceplate of the same height, so no new window layout.
    kol::test::snapshot (e);
    window.set ("routing.tapeModel", 2.0f);
    kol::test::tick (e);
    EXPECT_NE (window.content().tapePanel->faceplate.get(), first.at ("panel 4"));
    // The snapshot before the switch filled the background cache. This one must draw from it, as a
    // changed layout would have forced a new rendering.
    kol::test::snapshot (e);
    EXPECT_FALSE (e.backgroundCache.lastDrawRendered());

    // Scrolling repaints from the cached surfaces.
    e.rackViewport.setViewPosition (0, 16);
    // The content, the bay and the background each keep a cached surface, so all three are asked
    // whether this painting had to render again.
    kol::test::snapshot (e);
    EXPECT_FALSE (e.backgroundCache.lastDrawRendered());
    EXPECT_FALSE (window.content().lastPaintRendered());
    EXPECT_FALSE (window.bay().lastPaintRendered());

    // A taller rack: the window gives the content its new height on the same tick.
    window.set ("routing.compModel", 4.0f);
    // Compressor model 4, the Fairchild 670, stands in the rack and not in the bay, so its panel
    // appears and the content needs more height.
    kol::test::tick (e);
    EXPECT_EQ (window.content().getHeight(), window.content().requiredHeight());
    EXPECT_TRUE (window.content().compPanel->isVisible());
}

TEST (RackModelSwitch, TheNeve1073CarriesItsEqualiserAndGivesItBack)
{
    ContentWindow window;
    window.route ({ { "routing.preampModel", 0.0f }, { "routing.eqModel", 2.0f } });
    auto& b = window.bay();
    ASSERT_NE (b.modules[0], nullptr);
    // Both stages use the Neve 1073, and the preamp's faceplate includes the equaliser. A second
    // module would show the same controls twice, so the equaliser's slot stays empty and the
    // preamp's preset menu covers both parts.
    EXPECT_EQ (b.modules[1], nullptr);
    ASSERT_NE (b.presetMenus[0], nullptr);
    EXPECT_EQ (
        b.presetMenus[0]->parts, (kol::ui::PresetParts { { "preamp.neve1073", "Preamp" }, { "eq.neve1073", "EQ" } }));

    // Only the preamp is named here, so the equaliser keeps model 2 and now needs a module of its
    // own.
    window.route ({ { "routing.preampModel", 1.0f } });
    ASSERT_NE (b.modules[1], nullptr);
    EXPECT_NE (dynamic_cast<Neve1073ModulePanel*> (b.modules[1].get()), nullptr);
    EXPECT_NE (dynamic_cast<Api312ModulePanel*> (b.modules[0].get()), nullptr);
    EXPECT_EQ (b.presetMenus[1]->deviceName, "Neve 1073 EQ");

    window.route ({ { "routing.preampModel", 0.0f } });
    EXPECT_EQ (b.modules[1], nullptr);
    // The glass of the equaliser's slot has to go with the module, or a click there would zoom a
    // device that no longer stands in it.
    EXPECT_EQ (b.glasses[1], nullptr);
    EXPECT_EQ (b.presetMenus[0]->parts.size(), 2u);

    // The Neve 1073 filter model: the preamp's own filter section serves it, and with the 1081
    // equaliser the 1081 filter is the equaliser's own.
    window.route ({ { "routing.eqModel", 1.0f }, { "routing.filterModel", 2.0f } });
    // No filter unit is built, because the preamp is again the Neve 1073 and already has the
    // filter's controls.
    EXPECT_EQ (b.filterUnit, nullptr);
    window.route ({ { "routing.eqModel", 5.0f }, { "routing.filterModel", 3.0f } });
    EXPECT_EQ (b.filterUnit, nullptr);
    window.route ({ { "routing.eqModel", 1.0f } });
    // The filter is still model 3, but the equaliser is no longer the 1081, so the filter loses
    // its host and gets a separate unit.
    EXPECT_NE (dynamic_cast<Neve1081ModulePanel*> (b.filterUnit.get()), nullptr);
}

TEST (RackModelSwitch, TheRoutingMenuSwitchesOnlyTheStagesItChanges)
{
    kol::test::tolerateXErrors();
    ContentWindow window;
    auto& e = *window.editor;
    kol::test::Mouse mouse (e);
    // An API 312 preamp: the Neve 1073's is rebuilt with every equaliser change, as it pairs with it.
    window.route ({ { "routing.preampModel", 1.0f } });
    const auto before = faceplates (window);
    ASSERT_NE (before.at ("panel 2"), nullptr) << "the Pultec EQP-1A stands in the rack";

    mouse.click (e.keyPath->getBounds().getCentre().toFloat());
    ASSERT_TRUE (kol::test::chooseMenuItem (e, "1081 Surgical"));
    kol::test::closeMenus();
    // The menu only writes the parameter; the faceplates follow on the next tick, just as they do
    // for a change from the host.
    EXPECT_EQ (window.plain ("routing.eqModel"), 5.0f);
    kol::test::tick (e);

    const auto after = faceplates (window);
    EXPECT_NE (dynamic_cast<Neve1081ModulePanel*> (after.at ("bay eq")), nullptr);
    // The equaliser moves from its rack panel, where the Pultec EQP-1A stood, to the bay, so the
    // panel has to be emptied and hidden.
    EXPECT_EQ (after.at ("panel 2"), nullptr);
    EXPECT_FALSE (window.content().eqPanel->isVisible());
    for (const char* place : { "bay preamp", "bay comp", "panel 4", "panel 5" })
        EXPECT_EQ (after.at (place), before.at (place)) << place;
}

/** The first item of the menu or its submenus that acts and is not the save item, or none. */
const juce::PopupMenu::Item* firstPresetItem (const juce::PopupMenu& menu)
{
    // The iterator stays on one level, so submenus are searched by recursion, in menu order. An
    // item that opens a submenu is never returned itself, and a submenu without a usable item lets
    // the search go on. The result points into the menu, which has to outlive it.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
        {
            if (const auto* inner = firstPresetItem (*item.subMenu))
                return inner;
        }
        else if (item.action && !item.text.startsWith ("Save"))
            return &item;
    }
    return nullptr;
}

TEST (RackModelSwitch, ADevicePresetChosenInABayMenuRebuildsNoFaceplate)
{
    ContentWindow window;
    window.route ({ { "routing.compModel", 5.0f } });
    const auto before = faceplates (window);
    ASSERT_NE (dynamic_cast<La2aModulePanel*> (before.at ("bay comp")), nullptr);

    // The menu is built but not opened, so its item can be run directly without a window on the
    // screen. It is kept in a variable because the item found next points into it.
    const auto menu = window.bay().presetMenus[2]->buildMenu (*window.rack);
    const auto* item = firstPresetItem (menu);
    ASSERT_NE (item, nullptr);
    const auto settings = kol::test::valuesWithPrefix (*window.rack, "comp.la2a.");
    item->action();
    kol::test::tick (*window.editor);

    // Shows that the preset really changed at least one LA-2A setting; otherwise the unchanged
    // faceplates below would mean nothing.
    EXPECT_NE (kol::test::valuesWithPrefix (*window.rack, "comp.la2a."), settings) << item->text;
    // The same addresses at all places mean that the preset reached the controls of the existing
    // faceplates and replaced none of them.
    EXPECT_EQ (faceplates (window), before);
}

} // namespace
