/*
 * Makes colours without alpha opaque: 0xff8000 becomes 0xffff8000, while 0x80ff8000 stays.
 */
#include "panels/kit/Colours.h"

namespace n73
{

juce::Colour argb (juce::uint32 value)
{
    return juce::Colour (value <= 0x00ffffffu ? (value | 0xff000000u) : value);
}

} // namespace n73
