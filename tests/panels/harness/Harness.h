#pragma once

// The panel test harness in one include: trees from the registry, gesture counts, mouse
// gestures, snapshots with pixel probes, PNG renders, repaint probes and timer ticks.

#include "harness/GestureCounter.h"
#include "harness/Mouse.h"
#include "harness/PanelTree.h"
#include "harness/Render.h"
#include "harness/RepaintProbe.h"
#include "harness/Snapshot.h"
#include "harness/Tick.h"
