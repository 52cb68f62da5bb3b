/*
 * Starts from the frame's level-row preset for twenty shuffled models, then sets analytics, the
 * reset button, stored name locks and fifteen free models.
 */
#include "activities/kolam_art/KolamArtSettings.h"

namespace pintalo::kolam {

FrameSettings settings() {
    FrameSettings s = FrameSettings::levelRow(kName, 20, ChooserOrder::Shuffled);
    s.analytics = AnalyticsNames::colonNames("Kolam Art");
    s.resetButton = true;
    s.locks = LockScheme::Names;
    s.lockKey = "KolamArtAd";
    s.lockStorage = NameLocks::Storage::StoredAsIs;
    s.freeModels = 15;
    return s;
}

}  // namespace pintalo::kolam
