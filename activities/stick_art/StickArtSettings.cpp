/*
 * Builds Stick Art's row of frame settings by starting from a five-level row ordered by number and
 * overwriting single fields, so each call returns a fresh copy.
 */
#include "activities/stick_art/StickArtSettings.h"

namespace pintalo::stick {

FrameSettings settings() {
    FrameSettings s = FrameSettings::levelRow(kName, 5, ChooserOrder::ByNumber);
    s.analytics = AnalyticsNames::colonNames("Stick Art");
    s.resetButton = true;
    s.tutorialKey = "stickArtTutorial";
    s.containerFill = ContainerFill::Opaque;
    s.back.extraWaitMs = 0;
    s.homeButtonX = 0.01;
    s.passThroughView = 1;
    s.locks = LockScheme::Names;
    s.lockKey = "StringArtAd";
    s.lockStorage = NameLocks::Storage::MergeFreeNames;
    s.freeModels = 5;
    return s;
}

}  // namespace pintalo::stick
