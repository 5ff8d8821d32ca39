#pragma once

namespace kol::test
{

/** Timers without a message loop. The convention of every timer-driven control and panel: it
    declares its `void timerCallback() override` public (juce::Timer may stay a private base), and
    a test drives it by calling tick after setting the readings the timer loads; the timer itself
    never has to run in a test. */
template <typename Timed> void tick (Timed& timed, int times = 1)
{
    for (int i = 0; i < times; ++i)
        timed.timerCallback();
}

} // namespace kol::test
