#pragma once

#include "panels/kit/NeveBlueSwitch.h"
#include "panels/kit/NevePot.h"

#include <utility>
#include <vector>

// The looks the 2254 faceplate gives the kit's pot and stepped switch: a dotted scale with
// labelled marks around a grey knob, and dotted legends around a dished knob.

namespace neve2254
{

/** Gives the pot the 2254 face: eleven dots at 1.42 radii over the sweep (−135° … +135°), each
    mark's label (height 0.5·r, n73::ink at 0.95) at 2.5 radii on the angle of its value within
    [minValue, maxValue], and the grey knob at the pot's pointer angle. Replaces any earlier face;
    nothing else on the pot changes. */
void installPotFace (NevePot& pot, float minValue, float maxValue, std::vector<std::pair<float, juce::String>> marks);

/** Gives the switch the 2254 face and puts its legend hit boxes and pointer angles where the
    face draws them (scaledLegends, startDeg, stepDeg, legendRadius): per position a dot at 1.12
    radii and its legend (height 0.27·r) at legendRadius radii on startDeg + i·stepDeg, the
    selected and the hovered one at full alpha, the others at 0.92; then the dish with a grey knob
    of knobScale radii turned to the selected position. A legend is the element of shownLabels
    where the list covers the position, else the switch's own label. */
void installSwitchFace (NeveBlueSwitch& control, float startDeg, float stepDeg, float legendRadius, float knobScale,
    std::vector<juce::String> shownLabels);

} // namespace neve2254
