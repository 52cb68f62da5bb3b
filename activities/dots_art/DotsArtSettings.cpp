/*
 * Starts from the shared dots row, then sets this activity's names and its music and sound button
 * switches.
 */
#include "activities/dots_art/DotsArtSettings.h"

namespace pintalo::dots {

FrameSettings settings() {
    FrameSettings s = FrameSettings::dotsRow("DotsArt", 10);
    s.analytics = AnalyticsNames::dashNames("Dots Art");
    s.storeName = "DotsArtSound";
    s.musicAtSetUp = false;
    s.sfxButtonMade = false;
    s.sfxButtonShown = false;
    s.musicShownOnOverlay = true;
    return s;
}

}  // namespace pintalo::dots
