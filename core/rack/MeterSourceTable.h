#pragma once

#include "core/ModelFactory.h"
#include "core/ModuleGraph.h"

namespace kol::rack
{

/** The meter-source class of a stage's model (ModuleGraph::MeterSourceClass), or -1. */
int meterSourceFor (ChainStage stage, int model) noexcept;

/** The source entry for a module of that class: its gain reduction for the dynamics
    classes, its level reading for the SSL 9000 J EQ and the API 312. */
ModuleGraph::MeterSource meterSourceOf (const Module& module, int sourceClass) noexcept;

} // namespace kol::rack
