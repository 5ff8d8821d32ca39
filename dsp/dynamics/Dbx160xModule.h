#pragma once

#include "dsp/dynamics/LimiterCoreModule.h"

namespace kol
{

/** dbx 160X: the dbx 160 with Over Easy and negative ratios ("limiter.dbx160x"). */
class Dbx160xModule final : public LimiterCoreModule
{
public:
    /** At its member defaults; the owner sets the tree, then prepares it. */
    Dbx160xModule();
};

} // namespace kol
