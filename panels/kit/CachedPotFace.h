#pragma once

#include "panels/kit/Faces.h"

/** A face that draws the given one into an image once per centre, radius, pointer angle and pixel
    scale and blits that image on every later paint, for faces that cost far more than a blit
    (engraved scales, finely knurled knobs) on pots whose repaints mostly show an unchanged value.
    extent is how far from the centre the face draws, in knob radii: the image covers the square of
    that half side. Each pot needs a face of its own (the face holds its image). */
PotFace cachedPotFace (PotFace face, float extent);
