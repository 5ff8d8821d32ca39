#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <stdexcept>

namespace kol::test
{

/** The faceplate's child of the component ID and class; fails the test (and throws) when there is none. */
template <typename Control> Control& child (juce::Component& panel, const juce::String& id)
{
    if (auto* found = dynamic_cast<Control*> (panel.findChildWithID (id)))
        return *found;
    ADD_FAILURE() << "the faceplate has no child \"" << id << "\" of the expected class";
    throw std::runtime_error ("missing child");
}

/** The centre of the child's bounds in the faceplate's coordinates. */
inline juce::Point<float> centreOf (const juce::Component& c)
{
    return c.getBounds().toFloat().getCentre();
}

} // namespace kol::test
