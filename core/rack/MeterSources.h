#pragma once

#include "core/ModelFactory.h"

namespace kol::rack
{

/** The source entry for a module of a meter-source class (a model's meterSource in the model
    table): its gain reduction for the dynamics classes, its level reading for the SSL 9000 J
    EQ and the API 312. */
ModuleGraph::MeterSource meterSourceOf (const Module& module, int sourceClass) noexcept;

} // namespace kol::rack
