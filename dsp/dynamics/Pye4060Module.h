#pragma once

#include "dsp/dynamics/LimiterCoreModule.h"

namespace kol
{

/** Pye 4060: peak limiter with switched decay and a downward expander ("limiter.pye4060"). */
class Pye4060Module final : public LimiterCoreModule
{
public:
    /** At its member defaults; the owner sets the tree, then prepares it. */
    Pye4060Module();
};

} // namespace kol
