#pragma once

#include "dsp/dynamics/LimiterCoreModule.h"

namespace kol
{

/** dbx 160: RMS detection, program-dependent attack, 120 dB/s release ("limiter.dbx160"). */
class Dbx160Module final : public LimiterCoreModule
{
public:
    /** At its member defaults; the owner sets the tree, then prepares it. */
    Dbx160Module();
};

} // namespace kol
