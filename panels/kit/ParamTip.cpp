/*
 * Joins a parameter's name and its current value text into one string.
 */
#include "panels/kit/ParamTip.h"

juce::String paramTip (juce::RangedAudioParameter& param)
{
    constexpr int maxLength = 1024;
    return param.getName (maxLength) + "  -  " + param.getText (param.getValue(), maxLength);
}
