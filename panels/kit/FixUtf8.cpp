/*
 * Writes each character's code as one byte and decodes the bytes as UTF-8; plain ASCII comes out
 * as it went in.
 */
#include "panels/kit/FixUtf8.h"

juce::String fixUtf8 (const juce::String& text)
{
    juce::MemoryBlock bytes;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c > 0xff)
            return text;
        const auto byte = char (juce::uint8 (c));
        bytes.append (&byte, 1);
    }
    return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), int (bytes.getSize()));
}
