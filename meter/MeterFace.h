#pragma once

#include "meter/LedSprites.h"
#include "meter/MeterFaceView.h"
#include "panels/kit/FaceCache.h"
#include "panels/kit/SurfaceCache.h"

#include <array>

/** The meter bridge's face as the panel paints it: the picture the face painters draw, with the
    costly parts kept as images. The strip (background, cheeks, screws, outline, title) and the VU
    dials are made once per size (a moving needle redraws only itself and the glass over the
    dial's image), every LED of the three bars comes from its sprite, and each readout is remade
    only when what it shows changes. The bars' plates and their few short texts are drawn
    directly. Only the parts inside the context's clip are drawn. */
class MeterFace
{
public:
    /** Paints the view on a panel of width × height pixels, RST in its bounds, pressed or not. */
    void paint (juce::Graphics& g, const kol::meter::MeterFaceView& view, float width, float height,
        juce::Rectangle<float> rst, bool rstPressed);

private:
    SurfaceCache strip;
    std::array<SurfaceCache, 2> vuDials;
    std::array<LedSprites, 2> levelLeds;
    LedSprites lufsLeds;
    std::array<FaceCache<kol::meter::ReadoutView>, kol::meter::layout::readoutCount> readouts;
};
