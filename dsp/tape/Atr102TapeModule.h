#pragma once

#include "dsp/tape/TapeMachineModule.h"

namespace kol
{

/** Tape slot, modelled on the Ampex ATR-102 ("tape.atr102"). */
class Atr102TapeModule final : public TapeMachineModule
{
public:
    Atr102TapeModule();

    /** The ATR-102's constants: curve, response sections per speed, wow and flutter. */
    static const TapeMachineConstants& machineConstants();
};

} // namespace kol
