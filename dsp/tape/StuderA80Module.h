#pragma once

#include "dsp/tape/TapeMachineModule.h"

namespace kol
{

/** Tape slot, modelled on the Studer A80 ("tape.a80"). */
class StuderA80Module final : public TapeMachineModule
{
public:
    StuderA80Module();

    /** The A80's constants: curve, response sections per speed, wow and flutter. */
    static const TapeMachineConstants& machineConstants();
};

} // namespace kol
