#pragma once

#include "core/Module.h"

#include <memory>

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

/** Creates the module of a stage's model index (the "routing.*Model" choice), or null for
    "Empty" and for indices outside the stage's table. Runs off the audio thread. */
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
