#pragma once

#include "panels/kit/Faces.h"

/** A switch face that draws the given one into an image once per centre, radius, selected and
    hovered position and pixel scale, and blits that image on every later paint (the stepped
    counterpart of cachedPotFace). extent is how far from the centre the face draws, in knob radii:
    the image covers the square of that half side. Each switch needs a face of its own (the face
    holds its image); its labels are taken to stay what they were. */
SwitchFace cachedSwitchFace (SwitchFace face, float extent);
