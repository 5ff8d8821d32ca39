/*
 * Answers, for a stage and a model, which faceplate to build, how large it is, which presets
 * belong to it and what its title says. The answers come from constant tables whose rows carry a
 * small function that builds the panel from FaceplateSources, so no component exists until a
 * caller runs it. Lookups hand out pointers into these tables, or null where a model has no row.
 * RackContent relies on that null to hide a stage's panel, and keeps row addresses for later
 * zooms. A new model therefore needs a row in the right table and usually a title row as well.
 */
#include "editor/RackFaceplates.h"

#include "core/rack/KolvariumProcessor.h"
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

#include <iterator>

namespace kol::ui
{

// Gathers what the panels read from the processor: parameter tree, meter levels and playing state.
// The list is positional, so its order has to match the order FaceplateSources expects.
FaceplateSources FaceplateSources::of (KolvariumProcessor& p, juce::LookAndFeel& lookAndFeel)
{
    return { p.apvts, lookAndFeel, p.grLevel, p.limiterGrLevel, p.eqInputLevel, p.preampOutputLevel, p.outLevel,
        p.playing };
}

namespace
{

using S = FaceplateSources;
using F = BayFlags;
using routing::ChainSlot;

// Slot and model together form the key. The pair has to be unique, because bayDeviceFor stops at
// the first match and a second row with the same key would never be reached.
struct BayRow
{
    ChainSlot slot;
    int model;
    BayDevice device;
};

// One panel class can serve several roles, chosen by its constructor flags. Neve1073ModulePanel
// ends in true, withEq, hpfLive for the preamp, in false, true, false for the equaliser and in
// false, false, true for the filter unit below. Model numbers may have gaps: equaliser 0 and
// compressor 4 have no row here because they are rack faceplates in rackRows.
const BayRow bayRows[] = {
    { ChainSlot::preamp, 0,
        { 1.15f, 5.25f,
            [] (const S& s, const F& f) -> Faceplate
            { return std::make_unique<Neve1073ModulePanel> (s.tree, s.lookAndFeel, true, f.withEq, f.hpfLive); } } },
    { ChainSlot::preamp, 1,
        { 1.5f, 5.25f,
            [] (const S& s, const F&) -> Faceplate
            { return std::make_unique<Api312ModulePanel> (s.tree, s.lookAndFeel, s.preampOutputLevel); } } },
    { ChainSlot::preamp, 3,
        { 1.6f, 5.25f,
            [] (const S& s, const F&) -> Faceplate { return std::make_unique<Ssl9kjPreModulePanel> (s.tree); } } },
    { ChainSlot::equaliser, 1,
        { 1.5f, 5.25f,
            [] (const S& s, const F&) -> Faceplate { return std::make_unique<Api550aModulePanel> (s.tree); } } },
    { ChainSlot::equaliser, 2,
        { 1.15f, 5.25f,
            [] (const S& s, const F&) -> Faceplate
            { return std::make_unique<Neve1073ModulePanel> (s.tree, s.lookAndFeel, false, true, false); } } },
    { ChainSlot::equaliser, 3,
        { 3.0f, 5.25f,
            [] (const S& s, const F&) -> Faceplate { return std::make_unique<TridentArangeModulePanel> (s.tree); } } },
    { ChainSlot::equaliser, 4,
        { 1.6f, 5.25f,
            [] (const S& s, const F&) -> Faceplate
            { return std::make_unique<Ssl9kjModulePanel> (s.tree, s.eqInputLevel); } } },
    { ChainSlot::equaliser, 5,
        { 1.05f, 5.25f,
            [] (const S& s, const F&) -> Faceplate
            { return std::make_unique<Neve1081ModulePanel> (s.tree, false); } } },
    { ChainSlot::equaliser, 7,
        { 1.5f, 5.25f,
            [] (const S& s, const F&) -> Faceplate { return std::make_unique<Studer017ModulePanel> (s.tree); } } },
    { ChainSlot::compressor, 0,
        { 3.0f, 5.25f,
            [] (const S& s, const F&) -> Faceplate
            { return std::make_unique<SslGCompModulePanel> (s.tree, s.lookAndFeel, s.grLevel); } } },
    { ChainSlot::compressor, 1,
        { 5.25f, 5.25f,
            [] (const S& s, const F&) -> Faceplate
            { return std::make_unique<Neve2254ModulePanel> (s.tree, s.lookAndFeel, s.grLevel, s.outLevel); } } },
    { ChainSlot::compressor, 3,
        { 19.0f, 3.5f,
            [] (const S& s, const F&) -> Faceplate
            { return std::make_unique<Neve33609ModulePanel> (s.tree, s.lookAndFeel, s.grLevel); } } },
    { ChainSlot::compressor, 5,
        { 19.0f, 5.25f,
            [] (const S& s, const F&) -> Faceplate
            { return std::make_unique<La2aModulePanel> (s.tree, s.lookAndFeel, s.grLevel, s.outLevel); } } },
    { ChainSlot::compressor, 6,
        { 19.0f, 3.5f,
            [] (const S& s, const F&) -> Faceplate
            { return std::make_unique<Urei1176ModulePanel> (s.tree, s.lookAndFeel, s.grLevel, s.outLevel); } } },
};

// The position is the key: filterUnitFor returns entry kind - 1, so the 1073 is kind 1 and the
// 1081 is kind 2. New units go at the end, since one inserted earlier would shift the kinds after
// it.
const BayUnit filterUnits[] = {
    { { 1.15f, 5.25f,
          [] (const S& s, const F&) -> Faceplate
          { return std::make_unique<Neve1073ModulePanel> (s.tree, s.lookAndFeel, false, false, true); } },
        "Neve 1073 Filter", { { "filter.neve1073", "Filter" } } },
    { { 1.05f, 5.25f,
          [] (const S& s, const F&) -> Faceplate { return std::make_unique<Neve1081ModulePanel> (s.tree, true); } },
        "Neve 1081 Filter", { { "filter.neve1081", "Filter" } } },
};

// The limiter panels get limiterGrLevel, the limiter's own gain reduction, where the compressor
// rows pass grLevel. limiterUnitFor names the positions by hand, so reordering these entries means
// changing its indices too.
const BayUnit limiterUnits[] = {
    { { 1.5f, 5.25f,
          [] (const S& s, const F&) -> Faceplate
          { return std::make_unique<Neve2264ModulePanel> (s.tree, s.limiterGrLevel); } },
        "Neve 2264A", { { "limiter.neve2264", "Limiter" } } },
    { { 2.625f, 5.25f,
          [] (const S& s, const F&) -> Faceplate
          { return std::make_unique<Pye4060Panel> (s.tree, s.limiterGrLevel, s.outLevel); } },
        "Pye 4060", { { "limiter.pye4060", "Limiter" } } },
};

// One panel covers two stages, so it carries two preset parts, one under the compressor's prefix
// and one under the filter's. The two flags are read when the panel is built, which lets the same
// unit come up with either half live, or both.
const BayUnit sslDynamicsUnit { { 1.6f, 5.25f,
                                    [] (const S& s, const F& f) -> Faceplate {
                                        return std::make_unique<Ssl9kjDynModulePanel> (
                                            s.tree, s.grLevel, f.filtersLive, f.dynamicsLive);
                                    } },
    "SSL 9000 J Filters / Dynamics", { { "comp.ssl9kj", "9000 J Dynamics" }, { "filter.ssl9kj", "9000 J Filter" } } };

// The rack faceplates, one row for each stage and model pair. A positive rack aspect makes the
// height follow the rack's width, while a rack aspect of 0 falls back to the height hint minus 34.
// The zoom aspect is separate, so a faceplate of fixed height in the rack still has proportions
// for its enlarged copy. The prefix and the device name also make up the single preset part of the
// row's menu. These rows must stay at fixed addresses, because the zoom factory in RackContent
// holds a pointer to its row.
const RackFaceplate rackRows[] = {
    { ChainStage::filter, 4, "Pultec HLF-3C", "filter.hlf3c", 150, 5.457831f, 5.457831f,
        [] (const S& s) -> Faceplate { return std::make_unique<Hlf3cFilterPanel> (s.tree); } },
    { ChainStage::filter, 5, "UREI 565", "filter.urei565", 150, 3.766537f, 3.766537f,
        [] (const S& s) -> Faceplate { return std::make_unique<UreiFilterPanel> (s.tree); } },
    { ChainStage::eq, 0, "Pultec EQP-1A", "eq.pultec", 300, 3.62f, 3.62f,
        [] (const S& s) -> Faceplate { return std::make_unique<PultecEqp1aPanel> (s.tree); } },
    { ChainStage::comp, 4, "Fairchild 670", "comp.fairchild670", 560, 1.9f, 1.9f,
        [] (const S& s) -> Faceplate
        { return std::make_unique<Fairchild670ModulePanel> (s.tree, s.lookAndFeel, s.grLevel); } },
    { ChainStage::tape, 0, "Studer A80", "tape.a80", 660, 0.0f, 1.152815f,
        [] (const S& s) -> Faceplate { return std::make_unique<StuderA80Panel> (s.tree, s.playing, "tape.a80"); } },
    { ChainStage::tape, 2, "Ampex ATR-102", "tape.atr102", 660, 0.0f, 1.013177f,
        [] (const S& s) -> Faceplate { return std::make_unique<AmpexAtr102Panel> (s.tree, s.outLevel, s.playing); } },
    { ChainStage::exciter, 0, "Aphex 204", "exciter.aphex204", 170, 0.0f, 10.86f,
        [] (const S& s) -> Faceplate { return std::make_unique<Aphex204Panel> (s.tree); } },
    { ChainStage::limiter, 2, "Altec 436C", "limiter.altec436c", 150, 5.428571f, 5.428571f,
        [] (const S& s) -> Faceplate
        { return std::make_unique<Altec436cPanel> (s.tree, s.limiterGrLevel, s.outLevel); } },
    { ChainStage::limiter, 3, "dbx 160", "limiter.dbx160", 150, 4.2f, 4.2f,
        [] (const S& s) -> Faceplate { return std::make_unique<Dbx160Panel> (s.tree, s.limiterGrLevel, s.outLevel); } },
    { ChainStage::limiter, 4, "dbx 160X", "limiter.dbx160x", 150, 10.857142f, 10.857142f,
        [] (const S& s) -> Faceplate
        { return std::make_unique<Dbx160xPanel> (s.tree, s.limiterGrLevel, s.outLevel); } },
};

// Titles are kept apart from the faceplate rows because a stage also needs one for models that the
// bay shows and for models without a faceplate.
struct TitleRow
{
    ChainStage stage;
    int model; ///< −1: every model without a row of its own
    const char* title;
};

// A stage without a fallback row keeps its title for the models it does not list.
const TitleRow titleRows[] = {
    { ChainStage::preamp, 0, "PREAMP  -  NEVE 1073" },
    { ChainStage::preamp, 1, "PREAMP  -  API 312" },
    { ChainStage::preamp, -1, "PREAMP  -  EMPTY" },
    { ChainStage::eq, 0, "EQ  -  PULTEC EQP-1A  [PROTOTYPE]" },
    { ChainStage::eq, 1, "EQ  -  API 550A   ->   MODULE BAY" },
    { ChainStage::eq, 2, "EQ  -  NEVE 1073   ->   MODULE BAY" },
    { ChainStage::eq, 3, "EQ  -  TRIDENT A-RANGE   ->   MODULE BAY" },
    { ChainStage::eq, 4, "EQ  -  SSL 9000 J   ->   MODULE BAY" },
    { ChainStage::eq, 5, "EQ  -  NEVE 1081   ->   MODULE BAY" },
    { ChainStage::eq, 7, "EQ  -  STUDER INPUT 7.090.017   ->   MODULE BAY" },
    { ChainStage::eq, -1, "EQ  -  EMPTY" },
    { ChainStage::comp, 0, "COMPRESSOR  -  SSL 4000 G BUS" },
    { ChainStage::comp, 1, "COMPRESSOR  -  NEVE 2254" },
    { ChainStage::comp, 3, "COMPRESSOR  -  NEVE 33609" },
    { ChainStage::comp, 4, "COMPRESSOR  -  FAIRCHILD 670" },
    { ChainStage::comp, 5, "COMPRESSOR  -  TELETRONIX LA-2A" },
    { ChainStage::comp, 6, "COMPRESSOR  -  UREI 1176LN" },
    { ChainStage::comp, 7, "COMPRESSOR  -  SSL 9000 J" },
    { ChainStage::comp, -1, "COMPRESSOR  -  EMPTY" },
    { ChainStage::tape, 0, "TAPE  -  STUDER A80  [PROTOTYPE]" },
    { ChainStage::tape, 2, "TAPE  -  AMPEX ATR-102  [PROTOTYPE]" },
    { ChainStage::tape, -1, "TAPE  -  EMPTY" },
    { ChainStage::exciter, 0, "EXCITER  -  APHEX 204  [PROTOTYPE]" },
    { ChainStage::exciter, -1, "EXCITER  -  EMPTY" },
    { ChainStage::limiter, 2, "LIMITER  -  Altec 436C" },
    { ChainStage::limiter, 3, "LIMITER  -  dbx 160" },
    { ChainStage::limiter, 4, "LIMITER  -  dbx 160X" },
    { ChainStage::filter, 4, "FILTER  -  PULTEC HLF-3C" },
    { ChainStage::filter, 5, "FILTER  -  UREI 565" },
};

} // namespace

// A linear search is enough for so short a table. Null means that the bay has no device for this
// pair, so the caller has to test the result before using it.
const BayDevice* bayDeviceFor (routing::ChainSlot slot, int model)
{
    for (const auto& row : bayRows)
        if (row.slot == slot && row.model == model)
            return &row.device;
    return nullptr;
}

const BayUnit* filterUnitFor (int kind)
{
    // Both ends are checked before the subtraction, so 0, negative kinds and anything above the
    // table's length give null. Kind 2 gives entry 1, while kind 3 is already past the end. The
    // cast keeps the comparison between signed numbers.
    return kind >= 1 && kind <= int (std::size (filterUnits)) ? &filterUnits[kind - 1] : nullptr;
}

// Maps by hand because the bay's limiter models, 1 and 5, are not consecutive. Models 2, 3 and 4
// lie between them in rackRows, so they give null here and a row from rackFaceplateFor.
const BayUnit* limiterUnitFor (int model)
{
    if (model == 1)
        return &limiterUnits[0];
    if (model == 5)
        return &limiterUnits[1];
    return nullptr;
}

// Returns a reference, unlike the other lookups, because there is a single such unit and it does
// not depend on a model; callers need no null check.
const BayUnit& sslUnit()
{
    return sslDynamicsUnit;
}

// The returned row stays valid for the whole run. Null is an ordinary answer: compressor 1, for
// instance, has its device in bayRows, and rebuildStage then gives its rack panel no height.
const RackFaceplate* rackFaceplateFor (ChainStage stage, int model)
{
    for (const auto& row : rackRows)
        if (row.stage == stage && row.model == model)
            return &row;
    return nullptr;
}

// An exact match beats the stage's fallback wherever the two stand in the table. Equaliser 7 gets
// its Studer title, while equaliser 6 has no row and ends up with "EQ  -  EMPTY".
juce::String rackStageTitle (ChainStage stage, int model)
{
    const char* fallback = nullptr;
    for (const auto& row : titleRows)
    {
        if (row.stage != stage)
            continue;
        if (row.model == model)
            return row.title;
        // Only remembered, not returned, since a row for this very model may still follow.
        if (row.model < 0)
            fallback = row.title;
    }
    // The empty string tells rebuildStage to leave the title alone. Limiter 1 is such a case: the
    // limiter has no fallback row, so its panel keeps the title it had before.
    return fallback != nullptr ? juce::String (fallback) : juce::String();
}

} // namespace kol::ui
