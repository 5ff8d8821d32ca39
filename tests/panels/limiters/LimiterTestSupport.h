#pragma once

// What the limiter faceplate tests share: the five faceplates by name, lamp and needle probes,
// fixed tooltips and the bindings table check.

#include "LimiterFaceplates.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace limtest
{

/** The fixture of a faceplate test: the faceplate of the type on the tree of its prefix and on
    its readings, at a size, shown. */
template <typename Panel> class FaceplateTest : public ::testing::Test
{
protected:
    FaceplateTest (const char* prefix, int width, int height)
        : tree ({ prefix })
        , panel (build (tree.state(), readings))
    {
        panel.setBounds (0, 0, width, height);
        panel.setVisible (true);
    }

    /** The point at the fractions of the faceplate's current width and height. */
    juce::Point<float> at (float fx, float fy) const
    {
        return { fx * float (panel.getWidth()), fy * float (panel.getHeight()) };
    }

    kol::test::PanelTree tree;
    Readings readings;
    Panel panel;

private:
    static Panel build (juce::AudioProcessorValueTreeState& state, Readings& r)
    {
        if constexpr (std::is_constructible_v<Panel, juce::AudioProcessorValueTreeState&, std::atomic<float>&,
                          std::atomic<float>&>)
            return Panel (state, r.grDb, r.level);
        else
            return Panel (state, r.grDb);
    }
};

/** True when the lamp (n73::led) at the point of the image reads lit: its body is bright. */
bool lampLit (const juce::Image& image, juce::Point<float> centre, float scale = 1.0f);

/** True when a dark needle crosses the point of the image. */
bool dark (const juce::Image& image, juce::Point<float> p, float scale = 1.0f);

/** The point at distance d and angle deg (clockwise from 12 o'clock) from c. */
juce::Point<float> polar (juce::Point<float> c, float d, float deg);

/** The child component that takes the mouse at the point (the deepest one). */
juce::Component* controlAt (juce::Component& panel, juce::Point<float> p);

/** How a control reaches its parameter. */
enum class Kind
{
    toggle, ///< a click toggles it as one complete gesture
    continuous, ///< a wheel step moves it as one complete gesture
    choice, ///< a wheel step moves it one position as one complete gesture
    plainWrite ///< a click writes the choice the row names, without a gesture
};

/** One row of a faceplate's bindings table: the control at the point is bound to the ID. */
struct Binding
{
    juce::Point<float> at;
    const char* id;
    Kind kind;
    float clickWrites = 0.0f; ///< plainWrite: the choice index a click sets
};

/** Checks that the control at each point shows its fixed tooltip. */
void expectTooltips (juce::Component& panel, const std::vector<std::pair<juce::Point<float>, const char*>>& tips);

/** Checks each row on a panel of the tree: the gesture at the point changes that parameter and
    no other, as the row's kind says; a host value of the parameter reaches the control. */
void checkBindings (kol::test::PanelTree& tree, juce::Component& panel, const std::vector<Binding>& rows);

} // namespace limtest
