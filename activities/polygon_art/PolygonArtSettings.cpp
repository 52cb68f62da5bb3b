/*
 * Builds the settings that PolygonArt's constructor hands to its ActivityFrame, starting from the
 * indexRow preset and then setting the fields this activity needs; they are returned by value, so
 * each call gives a fresh copy.
 */
#include "activities/polygon_art/PolygonArtSettings.h"

namespace pintalo::polygon {

FrameSettings settings() {
    FrameSettings s = FrameSettings::indexRow("PolygonArt", 5);
    s.analytics = AnalyticsNames::colonNames("PolygonArt");
    s.musicFiles = {"Sounds/Bg.mp3", "Sounds/polyartbg1.mp3", "Sounds/polyartbg2.mp3"};
    s.effectFiles = {"Sounds/numberclicksound.mp3", "Sounds/colorfillsound.mp3"};
    s.tutorialKey = "isoTutorial";
    s.containerFill = ContainerFill::Opaque;
    s.passThroughView = 3;
    s.loadingScreenAtBack = true;
    s.lockKey = "CopyTheMosaicAd1";  // the two lists are shared with the other `_k` chooser
    s.lockedListKey = "CopyTheMosaicAd2";
    return s;
}

}  // namespace pintalo::polygon
