/*
 * Builds the list on the first call and hands out the same one by reference afterwards, so callers
 * can keep the reference.
 */
#include "frame/ActivityNames.h"

namespace pintalo {

const std::vector<std::string>& activityNames() {
    static const std::vector<std::string> names = {"DoodleArt", "CircuitBoardArt", "CopyTheMosaic", "PolygonArt",
                                                   "Placement3d", "KolamArt", "StickArt", "StringArt",
                                                   "ConnectTheDots", "DotsArt"};
    return names;
}

}  // namespace pintalo
