#pragma once

#include "core/ModelTable.h"
#include "core/Module.h"

#include <memory>

namespace kol
{

/** Creates the module of a stage's model index (the "routing.*Model" choice, looked up in the
    model table), or null for "Empty" and for indices outside the stage's table. Runs off the
    audio thread. */
class ModelFactory
{
public:
    virtual ~ModelFactory() = default;
    virtual std::unique_ptr<Module> create (ChainStage stage, int model) const = 0;
};

/** A module that publishes a level reading in dBFS for the meters (the SSL 9000 J EQ's input
    level, the API 312's output level). */
class LevelReadingSource
{
public:
    virtual ~LevelReadingSource() = default;
    /** The reading, written once per block on the audio thread. */
    virtual const std::atomic<float>& levelReading() const = 0;
};

} // namespace kol
