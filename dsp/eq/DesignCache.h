#pragma once

namespace kol::eq
{

/** The settings a module's coefficients were designed from, and whether they must be designed
    again. Coefficients are redesigned at block start only when a setting differs from this
    copy (or after prepare), never per sample and not when nothing changed. */
template <typename Settings> struct DesignCache
{
    Settings cached;
    bool dirty = true;

    /** Takes this block's settings; true when the sections must be redesigned from `cached`. */
    bool changed (const Settings& settings) noexcept
    {
        if (!dirty && !(settings != cached))
            return false;

        cached = settings;
        dirty = false;
        return true;
    }

    /** Forces a redesign at the next block. */
    void invalidate() noexcept { dirty = true; }
};

} // namespace kol::eq
