#pragma once

#include "dsp/tape/TapeMachineConstants.h"

namespace kol::tape
{

/** Runs a machine's saturation curve in place over oversampled samples in double precision:
    each sample x becomes the curve of x·drive (drive = input gain × curve scale), rounded
    to float, within float rounding of the scalar curves in kol::saturation. Four samples at
    a time where the CPU has AVX2, else two; both give bit-identical results. */
void saturateBlock (float* samples, int count, double drive, TapeCurve curve) noexcept;

namespace detail
{
/** saturateBlock two samples at a time (SSE2, every x86-64 CPU). */
void saturateBlockTwoLanes (float* samples, int count, double drive, TapeCurve curve) noexcept;
/** saturateBlock four samples at a time; false (nothing done) where the CPU lacks AVX2. */
bool saturateBlockFourLanes (float* samples, int count, double drive, TapeCurve curve) noexcept;
} // namespace detail

} // namespace kol::tape
