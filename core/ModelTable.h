#pragma once

#include "core/ChoiceTables.h"
#include "core/ModuleGraph.h"

#include <cstddef>
#include <iterator>

// The models of the rack's seven chain stages. Each stage has one table, in the order of its
// "routing.*Model" choice; every row holds the model's choice index, its label, the model ID
// of its module and the meter source that module feeds. The registry takes its choice labels
// from here, the chain builder its meter sources and the filter it leaves out, the module
// factory the model ID it creates, the faceplates the label and the model ID of a slot's
// model. The indices, labels and IDs are saved in projects and presets: they never change.

namespace kol
{

namespace routing
{
/** The movable chain stages; the filter and the limiter are fixed and have no slot. */
enum ChainSlot : int
{
    preamp = 0,
    equaliser = 1,
    compressor = 2,
    tape = 3,
    exciter = 4
};
} // namespace routing

/** Every stage of the rack's chain, in the order the chain builder creates them. */
enum class ChainStage
{
    filter,
    preamp,
    eq,
    comp,
    tape,
    exciter,
    limiter
};

/** Every stage, in the order of ChainStage. */
inline constexpr ChainStage chainStages[] = { ChainStage::filter, ChainStage::preamp, ChainStage::eq, ChainStage::comp,
    ChainStage::tape, ChainStage::exciter, ChainStage::limiter };

/** The stage of each movable slot, indexed by routing::ChainSlot. */
inline constexpr ChainStage movableStages[]
    = { ChainStage::preamp, ChainStage::eq, ChainStage::comp, ChainStage::tape, ChainStage::exciter };

/** The meter-source value of a model whose module no meter reads. */
inline constexpr int noMeterSource = -1;

/** Whether the meters take a level reading from a module of the meter source (the SSL 9000 J
    EQ's input level, the API 312's output level) rather than its gain reduction. */
constexpr bool isLevelSource (int meterSource) noexcept
{
    return meterSource == ModuleGraph::ssl9kjEq || meterSource == ModuleGraph::api312Preamp;
}

/** One model of a chain stage: one choice of the stage's "routing.*Model" parameter. */
struct StageModel
{
    int index; ///< the choice index, as projects and presets store it
    const char* label; ///< the choice label
    const char* modelId; ///< model ID and parameter prefix of the model's module; null for "Empty"
    int meterSource = noMeterSource; ///< the ModuleGraph::MeterSourceClass its module feeds

    /** "Empty": the stage holds no module. */
    constexpr bool isEmpty() const noexcept { return modelId == nullptr; }
};

inline constexpr StageModel filterModels[] = {
    { 0, "Empty", nullptr },
    { 1, "SSL 9000 J", "filter.ssl9kj" },
    { 2, "Neve 1073", "filter.neve1073" },
    { 3, "Neve 1081", "filter.neve1081" },
    { 4, "Pultec HLF-3C", "filter.hlf3c" },
    { 5, "UREI 565", "filter.urei565" },
};

inline constexpr StageModel preampModels[] = {
    { 0, "Neve 1073", "preamp.neve1073" },
    { 1, "API 312", "preamp.api312", ModuleGraph::api312Preamp },
    { 2, "Empty", nullptr },
    { 3, "SSL 9000 J", "preamp.ssl9kj" },
};

inline constexpr StageModel eqModels[] = {
    { 0, "Pultec EQP-1A", "eq.pultec" },
    { 1, "API 550A", "eq.api550a" },
    { 2, "Neve 1073", "eq.neve1073" },
    { 3, "Trident A-Range", "eq.arange" },
    { 4, "SSL 9000 J", "eq.ssl9kj", ModuleGraph::ssl9kjEq },
    { 5, "Neve 1081", "eq.neve1081" },
    { 6, "Empty", nullptr },
    { 7, "Studer Input EQ", "eq.studer017" },
};

inline constexpr StageModel compModels[] = {
    { 0, "SSL 4000 G Bus", "comp.sslg", ModuleGraph::sslgComp },
    { 1, "Neve 2254", "comp.neve2254", ModuleGraph::neve2254Comp },
    { 2, "Empty", nullptr },
    { 3, "Neve 33609", "comp.neve33609", ModuleGraph::neve33609Comp },
    { 4, "Fairchild 670", "comp.fairchild670", ModuleGraph::fairchild670Comp },
    { 5, "Teletronix LA-2A", "comp.la2a", ModuleGraph::la2aComp },
    { 6, "UREI 1176LN", "comp.urei1176", ModuleGraph::urei1176Comp },
    { 7, "SSL 9000 J", "comp.ssl9kj", ModuleGraph::ssl9kjDyn },
};

inline constexpr StageModel tapeModels[] = {
    { 0, "Studer A80", "tape.a80" },
    { 1, "Empty", nullptr },
    { 2, "Ampex ATR-102", "tape.atr102" },
};

inline constexpr StageModel exciterModels[] = {
    { 0, "Aphex 204-inspired", "exciter.aphex204" },
    { 1, "Empty", nullptr },
};

inline constexpr StageModel limiterModels[] = {
    { 0, "Empty", nullptr },
    { 1, "Neve 2264A", "limiter.neve2264", ModuleGraph::neve2264Limiter },
    { 2, "Altec 436C", "limiter.altec436c", ModuleGraph::altec436c },
    { 3, "dbx 160", "limiter.dbx160", ModuleGraph::dbx160 },
    { 4, "dbx 160X", "limiter.dbx160x", ModuleGraph::dbx160x },
    { 5, "Pye 4060", "limiter.pye4060", ModuleGraph::pye4060 },
};

/** The choice labels of each stage's "routing.*Model" parameter. */
inline constexpr auto filterModelLabels = labelsOf (filterModels);
inline constexpr auto preampModelLabels = labelsOf (preampModels);
inline constexpr auto eqModelLabels = labelsOf (eqModels);
inline constexpr auto compModelLabels = labelsOf (compModels);
inline constexpr auto tapeModelLabels = labelsOf (tapeModels);
inline constexpr auto exciterModelLabels = labelsOf (exciterModels);
inline constexpr auto limiterModelLabels = labelsOf (limiterModels);

/** The models of one stage in choice order. */
struct StageModels
{
    const StageModel* first = nullptr;
    std::size_t count = 0;

    constexpr const StageModel* begin() const noexcept { return first; }
    constexpr const StageModel* end() const noexcept { return first + count; }
};

/** The table of a stage. */
constexpr StageModels modelsOf (ChainStage stage) noexcept
{
    switch (stage)
    {
    case ChainStage::filter:
        return { filterModels, std::size (filterModels) };
    case ChainStage::preamp:
        return { preampModels, std::size (preampModels) };
    case ChainStage::eq:
        return { eqModels, std::size (eqModels) };
    case ChainStage::comp:
        return { compModels, std::size (compModels) };
    case ChainStage::tape:
        return { tapeModels, std::size (tapeModels) };
    case ChainStage::exciter:
        return { exciterModels, std::size (exciterModels) };
    case ChainStage::limiter:
        return { limiterModels, std::size (limiterModels) };
    }
    return {};
}

/** A stage's model at a choice index; null for an index outside the stage's table. */
constexpr const StageModel* findModel (ChainStage stage, int index) noexcept
{
    const auto models = modelsOf (stage);
    return index >= 0 && std::size_t (index) < models.count ? models.first + index : nullptr;
}

/** Whether two models are the same device: their model IDs agree after the family ("eq.neve1073"
    and "filter.neve1073"). "Empty" is no device. */
bool sameDevice (const StageModel& a, const StageModel& b) noexcept;

} // namespace kol
