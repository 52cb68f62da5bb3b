/*
 * Builds the frame's settings row for this activity: levelRow supplies the base values, then the
 * assignments set the analytics, tutorial, view, lock and free-model fields.
 */
#include "activities/string_art/StringArtSettings.h"

namespace pintalo::strings {

FrameSettings settings() {
    FrameSettings s = FrameSettings::levelRow(kName, 28, ChooserOrder::Shuffled);
    s.analytics = AnalyticsNames::colonNames("String Art");
    s.tutorialKey = "stringArtTutorial";
    s.passThroughView = 1;
    s.locks = LockScheme::Names;
    s.lockKey = "StringArtAd";
    s.lockStorage = NameLocks::Storage::MergeFreeNames;
    s.freeModels = 21;
    return s;
}

}  // namespace pintalo::strings
