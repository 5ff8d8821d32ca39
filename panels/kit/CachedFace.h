#pragma once

#include "panels/kit/Faces.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Faces drawn through an image: a face is costly at faceplate sizes (shadows, gradients, knurl,
// engraved legends) while it changes only when its control moves, so it is rendered once per
// size, pixel scale and position into an image of the control's bounds, kept only where the face
// painted, and blitted on every other paint (a meter tick under the control, a repaint of the
// plate around it).

/** The face, drawn through an image cache that covers the control's local bounds; it renders
    anew when the centre, radius, pointer angle or pixel scale changes. control is the component
    whose face it becomes (it must own the returned face). */
PotFace cachedPotFace (juce::Component& control, PotFace face);

/** The face, drawn through an image cache that covers the control's local bounds; it renders
    anew when the centre, radius, labels, selected or hovered position or pixel scale changes.
    control is the component whose face it becomes (it must own the returned face). */
SwitchFace cachedSwitchFace (juce::Component& control, SwitchFace face);
