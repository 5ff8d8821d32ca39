/*
 * Builds the table of expected solo windows and ticks their panels by hand. Each panel class is
 * turned, at compile time, into a record of plain function pointers that recognise a component and
 * step its timer, so callers need no panel headers. The table is built on the first request and
 * then shared by all callers. A tick goes from the editor's panels through a search of that table
 * to the matching record, which calls the panel's own timer callback.
 */
#include "SoloFaceplates.h"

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
#include "solo/KolSoloEditor.h"

#include <type_traits>

namespace kol::test::solo
{

namespace
{

// Chosen when the specialisation below does not fit. A timerCallback that cannot be called from
// here, for example a private one, also ends up here, because failed access counts as failed
// substitution.
template <typename T, typename = void> struct HasTimer : std::false_type
{
};
template <typename T> struct HasTimer<T, std::void_t<decltype (std::declval<T&>().timerCallback())>> : std::true_type
{
};

// The fallback for panels that do not declare both opening constants.
template <typename T, typename = void> struct HasOpening : std::false_type
{
};
// Adding the two constants in one expression makes the match need both; a panel with only a width
// is treated as declaring no size.
template <typename T> struct HasOpening<T, std::void_t<decltype (T::openingWidth + T::openingHeight)>> : std::true_type
{
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointers in
// Faceplate.
template <typename T> Faceplate faceplate (const char* name)
{
    // Stays at (0, 0) for a class without the constants, and the window test reads that as nothing
    // declared.
    juce::Point<int> opening;
    // The constants are named only inside the constexpr branch, so a panel without them still
    // compiles.
    if constexpr (HasOpening<T>::value)
        opening = { T::openingWidth, T::openingHeight };

    // The cast also accepts classes derived from T, so a panel that inherits from another listed
    // panel would match both records.
    return { name, [] (juce::Component& c) { return dynamic_cast<T*> (&c) != nullptr; },
        [] (juce::Component& c)
        {
            // Without a reachable callback the body compiles to nothing, and tick is still a valid
            // pointer that may be called.
            if constexpr (HasTimer<T>::value)
                if (auto* timed = dynamic_cast<T*> (&c))
                    timed->timerCallback();
        },
        HasTimer<T>::value, opening };
}

// Takes the displayed name from the same token as the type, so the two cannot drift apart.
#define KOL_FACEPLATE(T) faceplate<T> (#T)

} // namespace

const std::vector<Device>& devices()
{
    // Keep each row at the position of its index, since the tests also look rows up by position.
    // The table is const and lives until the program ends, so pointers handed out by faceplateOf
    // stay valid.
    static const std::vector<Device> table {
        { 0, "Neve 1073", 300, 1369, { KOL_FACEPLATE (Neve1073ModulePanel) },
            { { "preamp.neve1073", "Preamp" }, { "eq.neve1073", "EQ" }, { "filter.neve1073", "Filter" } } },
        { 1, "API 312", 300, 1050, { KOL_FACEPLATE (Api312ModulePanel) }, { { "preamp.api312", "Preamp" } } },
        { 2, "API 550A", 300, 1050, { KOL_FACEPLATE (Api550aModulePanel) }, { { "eq.api550a", "EQ" } } },
        { 3, "Trident A-Range", 434, 759, { KOL_FACEPLATE (TridentArangeModulePanel) }, { { "eq.arange", "EQ" } } },
        { 4, "SSL 9000 J", 694, 759,
            { KOL_FACEPLATE (Ssl9kjPreModulePanel), KOL_FACEPLATE (Ssl9kjModulePanel),
                KOL_FACEPLATE (Ssl9kjDynModulePanel) },
            { { "preamp.ssl9kj", "Input" }, { "eq.ssl9kj", "EQ" }, { "comp.ssl9kj", "Dynamics" },
                { "filter.ssl9kj", "Filter" } } },
        { 5, "Neve 1081", 300, 1500, { KOL_FACEPLATE (Neve1081ModulePanel) },
            { { "eq.neve1081", "EQ" }, { "filter.neve1081", "Filter" } } },
        { 6, "Studer 017", 300, 1050, { KOL_FACEPLATE (Studer017ModulePanel) }, { { "eq.studer017", "EQ" } } },
        { 7, "Pultec EQP-1A", 1400, 386, { KOL_FACEPLATE (PultecEqp1aPanel) }, { { "eq.pultec", "EQ" } } },
        { 8, "SSL 4000 G", 434, 759, { KOL_FACEPLATE (SslGCompModulePanel) }, { { "comp.sslg", "Comp" } } },
        { 9, "Neve 2254", 700, 700, { KOL_FACEPLATE (Neve2254ModulePanel) }, { { "comp.neve2254", "Comp" } } },
        { 10, "Neve 33609", 1400, 257, { KOL_FACEPLATE (Neve33609ModulePanel) }, { { "comp.neve33609", "Comp" } } },
        { 11, "Fairchild 670", 1266, 699, { KOL_FACEPLATE (Fairchild670ModulePanel) },
            { { "comp.fairchild670", "Comp" } } },
        { 12, "LA-2A", 1400, 386, { KOL_FACEPLATE (La2aModulePanel) }, { { "comp.la2a", "Comp" } } },
        { 13, "UREI 1176LN", 1400, 257, { KOL_FACEPLATE (Urei1176ModulePanel) }, { { "comp.urei1176", "Comp" } } },
        { 14, "Studer A80", 806, 699, { KOL_FACEPLATE (StuderA80Panel) }, { { "tape.a80", "Tape" } } },
        { 15, "Ampex ATR-102", 709, 699, { KOL_FACEPLATE (AmpexAtr102Panel) }, { { "tape.atr102", "Tape" } } },
        { 16, "Aphex 204", 1400, 128, { KOL_FACEPLATE (Aphex204Panel) }, { { "exciter.aphex204", "Exciter" } } },
        { 17, "Neve 2264A", 300, 1050, { KOL_FACEPLATE (Neve2264ModulePanel) }, { { "limiter.neve2264", "Limiter" } } },
        { 18, "Altec 436C", 1400, 257, { KOL_FACEPLATE (Altec436cPanel) }, { { "limiter.altec436c", "Limiter" } } },
        { 19, "dbx 160", 1400, 576, { KOL_FACEPLATE (Dbx160Panel) }, { { "limiter.dbx160", "Limiter" } } },
        { 20, "dbx 160X", 1400, 128, { KOL_FACEPLATE (Dbx160xPanel) }, { { "limiter.dbx160x", "Limiter" } } },
        { 21, "Pye 4060", 380, 760, { KOL_FACEPLATE (Pye4060Panel) }, { { "limiter.pye4060", "Limiter" } } },
        { 22, "Pultec HLF-3C", 1400, 256, { KOL_FACEPLATE (Hlf3cFilterPanel) }, { { "filter.hlf3c", "Filter" } } },
        { 23, "UREI 565", 1400, 371, { KOL_FACEPLATE (UreiFilterPanel) }, { { "filter.urei565", "Filter" } } },
    };
    return table;
}

void tickFaceplates (KolSoloEditor& editor, int times)
{
    // One panel gets all its ticks before the next one starts, and a panel the table does not know
    // is skipped silently.
    for (const auto& panel : editor.getPanels())
        if (const auto* faceplate = faceplateOf (*panel))
            for (int i = 0; i < times; ++i)
                faceplate->tick (*panel);
}

const Faceplate* faceplateOf (juce::Component& panel)
{
    // The first match in table order wins.
    for (const auto& device : devices())
        for (const auto& faceplate : device.faceplates)
            if (faceplate.is (panel))
                return &faceplate;
    return nullptr;
}

} // namespace kol::test::solo
