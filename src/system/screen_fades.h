// Steps of the per-frame updates that belong to the system screens opening
// beside the scene (main thread, under RenderLock).
#pragma once

namespace tsumugi {

// False when the route chart's fade ended and the rest of the updates wait.
bool StepRouteChartFades();
void StepCustomMenuOpening();

}  // namespace tsumugi
