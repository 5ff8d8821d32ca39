#pragma once

#include "dsp/dynamics/LimiterCoreModule.h"

namespace kol
{

/** dbx 160: RMS detection, program-dependent attack, 120 dB/s release ("limiter.dbx160"). */
class Dbx160Module final : public LimiterCoreModule
{
public:
    Dbx160Module();
};

} // namespace kol
