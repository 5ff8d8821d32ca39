#include "panels/kit/EqGainBinding.h"

#include <cmath>

namespace
{
constexpr float pxPerSpan = 190.0f;
constexpr float deadBandDb = 0.02f;
constexpr float wheelStepDb = 0.5f;
} // namespace

EqGainBinding::EqGainBinding (juce::RangedAudioParameter& p, float range, std::function<void()> shownCallback)
    : param (p)
    , limit (range)
    , onShown (std::move (shownCallback))
    , attachment (
          p, [this] (float v) { show (v); }, nullptr)
{
}

EqGainBinding::~EqGainBinding() = default;

void EqGainBinding::sendInitialUpdate()
{
    attachment.sendInitialUpdate();
}

float EqGainBinding::pointerDeg (float gainDb, float range)
{
    return 180.0f + 135.0f * gainDb / range;
}

void EqGainBinding::show (float v)
{
    if (!isShowableValue (v))
        return;
    if (!echo.isEcho())
        shown = juce::jlimit (-limit, limit, v);
    if (onShown)
        onShown();
}

void EqGainBinding::apply (float gain)
{
    shown = juce::jlimit (-limit, limit, gain);
    echo.send ([this] { attachment.setValueAsPartOfGesture (shown); });
    if (onShown)
        onShown();
}

void EqGainBinding::beginGesture()
{
    attachment.beginGesture();
}

void EqGainBinding::endGesture()
{
    attachment.endGesture();
}

void EqGainBinding::takeDragStep (RotaryDrag& drag)
{
    const auto span = 2.0f * limit;
    const auto step = drag.arc() * span / pxPerSpan;
    if (std::abs (step) < deadBandDb)
        return;
    apply (shown + step);
    drag.consume (step * pxPerSpan / span);
}

void EqGainBinding::wheel (bool up)
{
    shown = juce::jlimit (-limit, limit, shown + (up ? wheelStepDb : -wheelStepDb));
    echo.send ([this] { sendWheelGesture (attachment, shown); });
    if (onShown)
        onShown();
}
