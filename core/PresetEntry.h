#pragma once

namespace kol::presets
{

/** One setting of a preset: a registered parameter ID and its plain value (a choice or
    switch as its index). */
struct Entry
{
    const char* id; ///< the parameter ID exactly as registered
    float value; ///< plain value in the parameter's own unit
};

} // namespace kol::presets
