#include "activities/copy_the_mosaic/CopyTheMosaicSettings.h"

namespace pintalo::mosaic {

FrameSettings settings() {
    FrameSettings s = FrameSettings::indexRow("CopyTheMosaic", 10);
    s.analytics = AnalyticsNames::colonNames("Copy The Mosaic");
    s.analytics.completed = "Copy The Mosaic  : Model Completed";  // two blanks, as the service has it
    s.effectFiles = {"Sounds/type2.mp3"};
    s.resetButton = true;
    s.resetCoverStyle = ResetCoverStyle::NewEachPress;
    s.resetCoverWidth = 1.0;
    s.resetRestartDelayMs = 50;
    s.passThroughView = 3;
    s.lockKey = "CopyTheMosaicAd1";  // the two lists are shared with the other `_k` chooser
    s.lockedListKey = "CopyTheMosaicAd2";
    return s;
}

}  // namespace pintalo::mosaic
