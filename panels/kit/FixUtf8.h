#pragma once

#include <juce_core/juce_core.h>

/** Repairs display text whose UTF-8 bytes were read as single-byte characters (U+00C3 U+00BC
    back to U+00FC): a text whose characters all lie at or below U+00FF is decoded again from
    those bytes as UTF-8; any other text is returned unchanged. */
juce::String fixUtf8 (const juce::String& text);
