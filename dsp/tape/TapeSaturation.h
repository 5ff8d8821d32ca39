#pragma once

#include "dsp/tape/TapeMachineConstants.h"

namespace kol::tape
{

/** Runs a machine's saturation curve in place over oversampled samples, two at a time in
    double precision: each sample x becomes the curve of x·drive (drive = input gain ×
    curve scale), rounded to float, as the scalar curves in kol::saturation give it to within
    float rounding. */
void saturateBlock (float* samples, int count, double drive, TapeCurve curve) noexcept;

} // namespace kol::tape
