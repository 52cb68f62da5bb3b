/*
 * Looks up this activity's row of the frame settings by `kName`.
 */
#include "activities/kolam_art/KolamArtSettings.h"

namespace pintalo::kolam {

FrameSettings settings() { return FrameSettings::of(kName); }

}  // namespace pintalo::kolam
