/*
 * Fetches this activity's row of the shared frame settings by name.
 */
#include "activities/polygon_art/PolygonArtSettings.h"

namespace pintalo::polygon {

FrameSettings settings() {
    return FrameSettings::of("PolygonArt");
}

}  // namespace pintalo::polygon
