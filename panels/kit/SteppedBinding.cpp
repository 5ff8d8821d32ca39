/*
 * Keeps a stepped control's shown position and its parameter in agreement in both directions.
 * Parameter values arrive in show, which maps them to a position; drag steps and wheel events move
 * the position first and then send its value, while select only sends and lets show follow. Drag
 * steps belong between beginGesture and endGesture.
 */
#include "panels/kit/SteppedBinding.h"

#include <cmath>

namespace
{
constexpr float pxPerStep = 20.0f;
}

SteppedBinding::SteppedBinding (juce::RangedAudioParameter& p, int count, std::function<void()> shownCallback,
    ValueForIndex valueForIndex, IndexForValue indexForValue)
    : param (p)
    , positions (count)
    , onShown (std::move (shownCallback))
    , valueFor (std::move (valueForIndex))
    , indexFor (std::move (indexForValue))
    , attachment (
          p, [this] (float v) { show (v); }, nullptr)
{
}

SteppedBinding::~SteppedBinding() = default;

void SteppedBinding::sendInitialUpdate()
{
    attachment.sendInitialUpdate();
}

float SteppedBinding::valueOf (int position) const
{
    return valueFor ? valueFor (position) : float (position);
}

void SteppedBinding::show (float v)
{
    if (!isShowableValue (v))
        return;
    // Held to the positions' span before rounding, so that no host value overflows the rounding.
    const auto position = indexFor ? indexFor (v) : int (std::lround (juce::jlimit (-1.0f, float (positions), v)));
    // The limit before rounding reaches one past the last position, and a custom mapping may
    // return any index, so both are held here: with 5 positions a value of 9 becomes 5, then 4.
    shown = juce::jlimit (0, lastIndex(), position);
    if (onShown)
        onShown();
}

void SteppedBinding::moveTo (int position)
{
    shown = juce::jlimit (0, lastIndex(), position);
}

void SteppedBinding::select (int position)
{
    attachment.setValueAsCompleteGesture (valueOf (position));
}

void SteppedBinding::beginGesture()
{
    attachment.beginGesture();
}

void SteppedBinding::endGesture()
{
    attachment.endGesture();
}

void SteppedBinding::takeDragSteps (RotaryDrag& drag)
{
    const auto steps = drag.takeSteps (pxPerStep);
    if (steps == 0)
        return;
    // Whole steps past an end have already left the arc, so a reversed drag has no overshoot to
    // unwind.
    moveTo (shown + steps);
    attachment.setValueAsPartOfGesture (valueOf (shown));
    if (onShown)
        onShown();
}

void SteppedBinding::wheel (bool next)
{
    moveTo (shown + (next ? 1 : -1));
    sendWheelGesture (attachment, valueOf (shown));
    if (onShown)
        onShown();
}
