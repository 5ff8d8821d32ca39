#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <type_traits>

namespace kol
{

/** One of the framework's float or choice parameters that gives back exactly the normalised
    value it was last set to. The framework's own keep only the plain value, snapped to the
    interval, and answer that value's position, so a value a host sets between two steps (a
    ratio of 8.31 on a 0.1 grid) comes back moved, and a project restored from it is not the
    one that was saved. The plain value, and with it what the modules, the texts and the
    parameter tree read, stays the framework's snapped one.

    Every set goes through the framework's set-and-notify, whose value the parameter takes as a
    listener of its own (told after the parameter tree and the attachments, which read the plain
    value or the value they are handed). A held value that no longer lands on the current plain
    value (after a set without notification) gives way to the plain value's position, as the
    framework answers. */
template <typename FrameworkParameter>
class ExactNormalisedParameter final : public FrameworkParameter, private juce::AudioProcessorParameter::Listener
{
    static_assert (std::is_base_of_v<juce::AudioParameterFloat,
                       FrameworkParameter> || std::is_base_of_v<juce::AudioParameterChoice, FrameworkParameter>);

public:
    template <typename... Arguments>
    explicit ExactNormalisedParameter (Arguments&&... arguments)
        : FrameworkParameter (std::forward<Arguments> (arguments)...)
        , exact (this->convertTo0to1 (plain()))
    {
        this->addListener (this);
    }

    ~ExactNormalisedParameter() override { this->removeListener (this); }

private:
    float getValue() const override
    {
        const float held = exact.load (std::memory_order_relaxed);
        const float now = plain();
        return this->convertFrom0to1 (held) == now ? held : this->convertTo0to1 (now);
    }

    float plain() const noexcept
    {
        if constexpr (std::is_base_of_v<juce::AudioParameterChoice, FrameworkParameter>)
            return float (this->getIndex());
        else
            return this->get();
    }

    void parameterValueChanged (int, float newValue) override
    {
        if (newValue >= 0.0f && newValue <= 1.0f)
            exact.store (newValue, std::memory_order_relaxed);
        else if (newValue > 1.0f)
            exact.store (1.0f, std::memory_order_relaxed);
        else if (newValue < 0.0f)
            exact.store (0.0f, std::memory_order_relaxed);
    }

    void parameterGestureChanged (int, bool) override { }

    std::atomic<float> exact;
};

} // namespace kol
