/*
 * Looks up the frame settings stored under this activity's name.
 */
#include "activities/stick_art/StickArtSettings.h"

namespace pintalo::stick {

FrameSettings settings() { return FrameSettings::of(kName); }

}  // namespace pintalo::stick
