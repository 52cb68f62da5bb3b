/*
 * Supplies this activity's frame settings row, taken by name and unchanged.
 */
#include "activities/copy_the_mosaic/CopyTheMosaicSettings.h"

namespace pintalo::mosaic {

FrameSettings settings() { return FrameSettings::of("CopyTheMosaic"); }

}  // namespace pintalo::mosaic
