/*
 * Keeps a parameter and the value its control shows in step. Host changes arrive in show through
 * the attachment's callback, while dragTo and wheelTo store the clamped value first and send it
 * inside echo, which lets show recognise that change when it comes back. dragTo expects
 * beginGesture before it and endGesture after it.
 */
#include "panels/kit/BoundValue.h"

#include "panels/kit/RotaryDrag.h"

BoundValue::BoundValue (juce::RangedAudioParameter& p, float minV, float maxV, std::function<void()> shownCallback)
    : param (p)
    , low (minV)
    , high (maxV)
    , onShown (std::move (shownCallback))
    , attachment (
          p, [this] (float v) { show (v); }, nullptr)
{
}

BoundValue::~BoundValue() = default;

void BoundValue::sendInitialUpdate()
{
    attachment.sendInitialUpdate();
}

void BoundValue::show (float v)
{
    if (!isShowableValue (v))
        return;
    // An echo leaves the finer value in place, but refresh still runs.
    if (!echo.isEcho())
        shown = juce::jlimit (low, high, v);
    refresh();
}

void BoundValue::refresh()
{
    if (onShown)
        onShown();
}

void BoundValue::beginGesture()
{
    attachment.beginGesture();
}

void BoundValue::endGesture()
{
    attachment.endGesture();
}

void BoundValue::dragTo (float v)
{
    shown = juce::jlimit (low, high, v);
    echo.send ([this] { attachment.setValueAsPartOfGesture (shown); });
    refresh();
}

void BoundValue::wheelTo (float v)
{
    shown = juce::jlimit (low, high, v);
    echo.send ([this] { sendWheelGesture (attachment, shown); });
    refresh();
}

void BoundValue::setAsCompleteGesture (float v)
{
    attachment.setValueAsCompleteGesture (v);
}
