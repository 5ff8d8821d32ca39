/*
 * Turns drag arc and wheel events into gain changes in dB, leaving clamping, display and sending
 * to BoundValue.
 */
#include "panels/kit/EqGainBinding.h"

#include <cmath>

namespace
{
constexpr float pxPerSpan = 190.0f;
constexpr float deadBandDb = 0.02f;
constexpr float wheelStepDb = 0.5f;
} // namespace

EqGainBinding::EqGainBinding (juce::RangedAudioParameter& p, float range, std::function<void()> shownCallback)
    : gain (p, -range, range, std::move (shownCallback))
{
}

EqGainBinding::~EqGainBinding() = default;

void EqGainBinding::sendInitialUpdate()
{
    gain.sendInitialUpdate();
}

float EqGainBinding::pointerDeg (float gainDb, float range)
{
    return 180.0f + 135.0f * gainDb / range;
}

void EqGainBinding::beginGesture()
{
    gain.beginGesture();
}

void EqGainBinding::endGesture()
{
    gain.endGesture();
}

void EqGainBinding::takeDragStep (RotaryDrag& drag)
{
    const auto span = gain.span();
    // With range 15 the span is 30 dB, so 19 px of arc make 3 dB.
    const auto step = drag.arc() * span / pxPerSpan;
    if (std::abs (step) < deadBandDb)
        return;
    gain.dragTo (gain.value() + step);
    // The whole step is consumed even where dragTo clamped it, so arc turned past the end stop
    // does not pile up and turning back acts at once.
    drag.consume (step * pxPerSpan / span);
}

void EqGainBinding::wheel (bool up)
{
    gain.wheelTo (gain.value() + (up ? wheelStepDb : -wheelStepDb));
}
