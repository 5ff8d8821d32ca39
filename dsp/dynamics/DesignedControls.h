#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace kol::dynamics
{

/** The control values a model's per-block settings were last designed from, so a block whose
    controls have not moved reuses them instead of recomputing their exponentials. */
template <std::size_t N> class DesignedControls
{
public:
    /** True when any value differs from the last design (or none was made since invalidate);
        the values are then kept as the new design's. */
    bool changed (const float (&values)[N]) noexcept
    {
        if (valid && std::equal (std::begin (values), std::end (values), std::begin (last)))
            return false;
        std::copy (std::begin (values), std::end (values), std::begin (last));
        valid = true;
        return true;
    }

    /** Makes the next changed() report a change (after the rate changed). */
    void invalidate() noexcept { valid = false; }

private:
    float last[N] {};
    bool valid = false;
};

} // namespace kol::dynamics
