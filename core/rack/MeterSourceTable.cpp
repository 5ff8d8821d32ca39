/*
 * Ties the chosen models to the meters: one function finds the meter class for a stage and model
 * in a fixed table, the other finds where a built module keeps its reading. Level classes read
 * through LevelReadingSource, the rest through the module's gain-reduction meter. The results
 * point into the module and must not outlive it.
 */
#include "core/rack/MeterSourceTable.h"

namespace kol::rack
{

namespace
{
struct Row
{
    ChainStage stage;
    int model;
    ModuleGraph::MeterSourceClass source;
};

// Model indices of the routing choices whose modules feed the meters.
constexpr Row rows[] = {
    { ChainStage::comp, 0, ModuleGraph::sslgComp },
    { ChainStage::comp, 7, ModuleGraph::ssl9kjDyn },
    { ChainStage::limiter, 1, ModuleGraph::neve2264Limiter },
    { ChainStage::limiter, 2, ModuleGraph::altec436c },
    { ChainStage::limiter, 3, ModuleGraph::dbx160 },
    { ChainStage::limiter, 4, ModuleGraph::dbx160x },
    { ChainStage::limiter, 5, ModuleGraph::pye4060 },
    { ChainStage::comp, 1, ModuleGraph::neve2254Comp },
    { ChainStage::comp, 3, ModuleGraph::neve33609Comp },
    { ChainStage::comp, 4, ModuleGraph::fairchild670Comp },
    { ChainStage::comp, 5, ModuleGraph::la2aComp },
    { ChainStage::comp, 6, ModuleGraph::urei1176Comp },
    { ChainStage::eq, 4, ModuleGraph::ssl9kjEq },
    { ChainStage::preamp, 1, ModuleGraph::api312Preamp },
};
} // namespace

int meterSourceFor (ChainStage stage, int model) noexcept
{
    // Stage and model must both match, since model numbers repeat: 4 stands in a limiter, a comp
    // and an eq row.
    for (const auto& row : rows)
        if (row.stage == stage && row.model == model)
            return row.source;
    return -1;
}

ModuleGraph::MeterSource meterSourceOf (const Module& module, int sourceClass) noexcept
{
    if (sourceClass == ModuleGraph::ssl9kjEq || sourceClass == ModuleGraph::api312Preamp)
    {
        if (const auto* level = dynamic_cast<const LevelReadingSource*> (&module))
            return { &module, &level->levelReading() };
        // The module is still named, so firstReading stops here and returns its absent value.
        return { &module, nullptr };
    }
    return { &module, module.grMeter() };
}

} // namespace kol::rack
