/*
 * Looks up the frame settings stored under this activity's name.
 */
#include "activities/string_art/StringArtSettings.h"

namespace pintalo::strings {

FrameSettings settings() { return FrameSettings::of(kName); }

}  // namespace pintalo::strings
