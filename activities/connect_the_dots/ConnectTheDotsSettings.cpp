/*
 * Fills this activity's frame settings on top of what dotsRow returns, and maps a part's index to
 * the colour of its dots and numbers.
 */
#include "activities/connect_the_dots/ConnectTheDotsSettings.h"

namespace pintalo::connect {

FrameSettings settings() {
    FrameSettings s = FrameSettings::dotsRow(kName, 5);
    s.analytics = AnalyticsNames::dashNames("Connect The Dots");
    s.sfxButtonShown = false;
    s.resetButton = true;
    s.resetCoverWidth = 1.0;
    s.coverClosesOnAnyTap = true;
    s.tutorialKey = "ConnectTheDotsTutorial";
    s.overlayBackName = "backBtnComplete";
    // A reset goes through the chooser view, so the board is drawn afresh.
    s.passThroughView = 1;
    return s;
}

uint32_t partColour(int part) {
    static constexpr uint32_t kColours[] = {0x000000, 0x00FF00, 0x0000FF, 0x00FFFF, 0xFF00FF,
                                            0x66FFCC, 0xCC6600, 0x009933, 0x9933FF, 0x99FF00};
    // The table has ten entries, so 0 to 9 pass; a negative index, or 10 and above, gives black,
    // as part 0 does.
    if (part < 0 || part >= static_cast<int>(std::size(kColours))) return 0x000000;
    return kColours[part];
}

}  // namespace pintalo::connect
