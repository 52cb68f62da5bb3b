/*
 * Fetches the frame's settings row under the name DotsArt.
 */
#include "activities/dots_art/DotsArtSettings.h"

namespace pintalo::dots {

FrameSettings settings() { return FrameSettings::of("DotsArt"); }

}  // namespace pintalo::dots
