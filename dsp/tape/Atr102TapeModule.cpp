/*
 * Hands one tape machine's fixed constants to the TapeMachineModule base.
 */
#include "dsp/tape/Atr102TapeModule.h"

namespace kol
{

const TapeMachineConstants& Atr102TapeModule::machineConstants()
{
    // Built on the first call and kept until program exit, so the returned reference is already
    // valid while the base is being constructed.
    static const TapeMachineConstants constants {
        "tape.atr102",
        TapeCurve::atr102,
        1.1,
        { {
            // head bump     presence           high-cut       low-cut
            { 45.0, 0.8, 2.0, 17000.0, 1.1, 1.0, 19000.0, 0.5, 15.0, 0.6 }, // 15 ips
            { 90.0, 0.8, 1.5, 23000.0, 1.1, 0.7, 27000.0, 0.5, 15.0, 0.6 }, // 30 ips
        } },
        0.6,
        5.0,
        0.0003,
    };
    return constants;
}

Atr102TapeModule::Atr102TapeModule()
    : TapeMachineModule (machineConstants())
{
}

} // namespace kol
