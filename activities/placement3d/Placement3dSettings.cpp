/*
 * Fetches the activity's frame settings from FrameSettings by its name.
 */
#include "activities/placement3d/Placement3dSettings.h"

namespace pintalo::placement {

FrameSettings settings() { return FrameSettings::of("Placement3d"); }

}  // namespace pintalo::placement
