/*
 * Hands one fixed table of curve, filter and modulation constants to the shared tape base class,
 * which does all the processing.
 */
#include "dsp/tape/StuderA80Module.h"

namespace kol
{

const TapeMachineConstants& StuderA80Module::machineConstants()
{
    // Static because the base class keeps a reference, not a copy, so the table must outlive each
    // module.
    static const TapeMachineConstants constants {
        "tape.a80",
        TapeCurve::a80,
        1.75,
        { {
            // head bump      presence           high-cut        low-cut
            { 60.0, 0.9, 2.5, 15500.0, 1.2, 1.5, 17000.0, 0.55, 25.0, 0.7 }, // 15 ips
            { 120.0, 0.9, 2.0, 18500.0, 1.2, 0.8, 20000.0, 0.55, 25.0, 0.7 }, // 30 ips
        } },
        0.7,
        5.5,
        0.0004,
    };
    return constants;
}

StuderA80Module::StuderA80Module()
    : TapeMachineModule (machineConstants())
{
}

} // namespace kol
