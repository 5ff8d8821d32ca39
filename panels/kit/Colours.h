#pragma once

#include <juce_graphics/juce_graphics.h>

namespace n73
{

/** The engraving and text colour of the faceplates. */
inline const juce::Colour ink { 0xffecece4u };

/** The colour of a value written 0xAARRGGBB. A value written without an alpha byte (0xRRGGBB, at
    most 0xffffff) is opaque, as its writer means it, not fully transparent; a transparent colour is
    written with its alpha, e.g. withAlpha (0.0f). */
juce::Colour argb (juce::uint32 value);

} // namespace n73
