/*
 * Builds the starting settings for the three kinds of chooser and derives the button names that go
 * with them. Each builder fills a fresh FrameSettings and returns it by value, so fields it leaves
 * alone keep the header's defaults. The dots row begins as a level row, so a change to levelRow
 * reaches it too unless the field is overwritten there.
 */
#include "frame/FrameSettings.h"

namespace pintalo {

FrameSettings FrameSettings::levelRow(const std::string& activityName, int models, ChooserOrder order) {
    FrameSettings s;
    s.activityName = activityName;
    s.models = models;
    s.chooser = ChooserKind::LevelButtons;
    s.order = order;
    s.effectFiles = {"Sounds/type1.mp3"};
    s.back = {"onBack", 500};
    s.replay = {"onReplay", 500};
    s.next = {"onNext", 500};
    return s;
}

FrameSettings FrameSettings::indexRow(const std::string& activityName, int models) {
    FrameSettings s;
    s.activityName = activityName;
    s.models = models;
    s.chooser = ChooserKind::IndexButtons;
    s.order = ChooserOrder::Shuffled;
    s.containerParent = ContainerParent::ActivityClip;
    s.back = {"fn_back_NewFn"};
    s.replay = {"bt_replay_NewFn"};
    s.next = {"bt_next_NewFn"};
    s.replayReport = ReportTime::InContinuation;
    s.nextReport = ReportTime::InContinuation;
    s.bucketInContinuation = true;
    s.bucketPercent = Percent::Real;
    s.locks = LockScheme::TwoLists;
    return s;
}

// The chooser view shows while a model is waiting to open.
FrameSettings FrameSettings::dotsRow(const std::string& activityName, int models) {
    FrameSettings s = levelRow(activityName, models, ChooserOrder::Shuffled);
    s.effectFiles = {};
    // Assigning a whole Continuation also drops the 500 ms set by levelRow: extraWaitMs returns to
    // 0.
    s.back = {"selectionScreenAds"};
    s.replay = {"openLevelAds"};
    s.next = {"openLevelAds"};
    s.waitInChooserView = true;
    s.replayReport = ReportTime::Never;
    s.nextReport = ReportTime::Never;
    s.bucketRule = BucketRule::UndefinedIsSilent;
    s.bucketPercent = Percent::Real;
    s.rateUsAtCompletion = true;
    return s;
}

std::vector<std::string> FrameSettings::modelNames() const {
    std::vector<std::string> names;
    // Level names count from 1, index names from 0: three models give `level1` to `level3` or `_0`
    // to `_2`.
    for (int i = 0; i < models; ++i)
        names.push_back(chooser == ChooserKind::LevelButtons ? "level" + std::to_string(i + 1) : "_" + std::to_string(i));
    return names;
}

}  // namespace pintalo
