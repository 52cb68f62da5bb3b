/*
 * Builds an activity's settings from its name. The lookup starts from one of three base rows, for
 * level buttons, index buttons or the dots activities, and then overwrites the fields in which
 * that activity differs; what no step sets keeps the header's default. Order matters, since the
 * later assignment wins. Each call returns a fresh value, so a caller may change its copy without
 * touching another's.
 */
#include "frame/FrameSettings.h"

#include "platform/log/Log.h"

namespace pintalo {

namespace {

FrameSettings levelRow(const std::string& name, int models, ChooserOrder order) {
    FrameSettings s;
    s.activityName = name;
    s.models = models;
    s.chooser = ChooserKind::LevelButtons;
    s.order = order;
    s.effectFiles = {"Sounds/type1.mp3"};
    // The second value is the extra wait in milliseconds. The report times are not set here, so
    // they stay at the tap.
    s.back = {"onBack", 500};
    s.replay = {"onReplay", 500};
    s.next = {"onNext", 500};
    return s;
}

FrameSettings indexRow(const std::string& name, int models) {
    FrameSettings s;
    s.activityName = name;
    s.models = models;
    s.chooser = ChooserKind::IndexButtons;
    s.order = ChooserOrder::Shuffled;
    s.containerParent = ContainerParent::ActivityClip;
    // With only a name given, extraWaitMs takes its default of 0, so index rows have no extra wait
    // unless their own row adds one.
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

// Connect the Dots and Dots Art: the chooser view shows while a model is waiting to open.
FrameSettings dotsRow(const std::string& name, int models) {
    // Starts as a level row and undoes part of it: the effect file is cleared, and the new
    // continuations replace the whole struct, which also drops the 500 ms waits.
    FrameSettings s = levelRow(name, models, ChooserOrder::Shuffled);
    s.effectFiles = {};
    s.back = {"selectionScreenAds"};
    s.replay = {"openLevelAds"};
    s.next = {"openLevelAds"};
    s.waitInChooserView = true;
    s.replayReport = ReportTime::Never;
    s.nextReport = ReportTime::Never;
    s.bucketRule = BucketRule::B;
    s.bucketPercent = Percent::Real;
    s.rateUsAtCompletion = true;
    return s;
}

// Names must match exactly, case included.
FrameSettings row(const std::string& name) {
    if (name == "DoodleArt") {
        FrameSettings s = levelRow(name, 5, ChooserOrder::ByNumber);
        s.resetButton = true;
        s.tutorialKey = "doodleArtTut";
        s.containerFill = ContainerFill::Opaque;
        s.thumbCountsAsButton = true;
        // Only the wait after Back is dropped; Replay and Next keep the level row's 500 ms.
        s.back.extraWaitMs = 0;
        s.passThroughView = 1;
        s.locks = LockScheme::Names;
        // As many as the row has models, so all of level1 to level5 start free. A larger model
        // count would leave the added ones outside the free range.
        s.freeModels = 5;
        return s;
    }
    if (name == "CircuitBoardArt") {
        FrameSettings s = levelRow(name, 5, ChooserOrder::Shuffled);
        s.tutorialKey = "circuitArtTut";
        s.containerFill = ContainerFill::Opaque;
        // The other level rows keep the stage as the container's parent.
        s.containerParent = ContainerParent::ActivityClip;
        s.thumbCountsAsButton = true;
        s.passThroughView = 1;
        s.locks = LockScheme::Names;
        s.freeModels = 5;
        return s;
    }
    if (name == "CopyTheMosaic") {
        FrameSettings s = indexRow(name, 10);
        s.effectFiles = {"Sounds/type2.mp3"};
        s.resetButton = true;
        // FrameChrome::build makes no cover for this style; openCover makes one at each press.
        s.resetCoverStyle = ResetCoverStyle::NewEachPress;
        s.resetCoverWidth = 1.0;
        s.resetRestartDelayMs = 50;
        s.passThroughView = 3;
        return s;
    }
    if (name == "PolygonArt") {
        FrameSettings s = indexRow(name, 5);
        s.musicFiles = {"Sounds/Bg.mp3", "Sounds/polyartbg1.mp3", "Sounds/polyartbg2.mp3"};
        s.effectFiles = {"Sounds/numberclicksound.mp3", "Sounds/colorfillsound.mp3"};
        s.tutorialKey = "isoTutorial";
        s.containerFill = ContainerFill::Opaque;
        s.passThroughView = 3;
        s.loadingScreenAtBack = true;
        return s;
    }
    if (name == "Placement3d") {
        // While models is 0, modelNames() is empty, and a chooser set up then has no buttons in
        // its order. The count has to be filled in before FrameChooser::setUp.
        FrameSettings s = indexRow(name, 0);  // the model file says how many
        s.effectFiles = {"Sounds/type1.mp3", "Sounds/type2.mp3"};
        s.musicAtSetUp = false;
        s.tutorialKey = "isoTutorial";
        s.containerFill = ContainerFill::Opaque;
        s.back = {"loadMenu"};
        // Replay and Next wait 500 ms here, unlike in the other index rows, while Back keeps no
        // extra wait.
        s.replay = {"fn_bt_replay", 500};
        s.next = {"bt_next_delay", 500};
        s.replayReport = ReportTime::InContinuation;
        s.nextReport = ReportTime::BeforeHandshake;
        s.backInChooserView = true;
        s.backKeyWithoutHandshake = true;
        // Turns off what indexRow turned on; the percent and lock scheme below replace its choices
        // too.
        s.bucketInContinuation = false;
        s.bucketRule = BucketRule::B;
        s.bucketPercent = Percent::Whole;
        s.locks = LockScheme::IndexThreshold;
        return s;
    }
    if (name == "KolamArt") {
        FrameSettings s = levelRow(name, 20, ChooserOrder::Shuffled);
        s.resetButton = true;
        s.locks = LockScheme::Names;
        s.lockKey = "KolamArtAd";
        s.lockStorage = NameLocks::Storage::StoredAsIs;
        // level1 to level15 are free from the start, which leaves level16 to level20 to the locks.
        s.freeModels = 15;
        return s;
    }
    if (name == "StickArt") {
        FrameSettings s = levelRow(name, 5, ChooserOrder::ByNumber);
        s.resetButton = true;
        s.tutorialKey = "stickArtTutorial";
        s.containerFill = ContainerFill::Opaque;
        s.back.extraWaitMs = 0;
        s.homeButtonX = 0.01;
        s.passThroughView = 1;
        s.locks = LockScheme::Names;
        // The StringArt row has the same key and storage, so a new key here would part the two
        // rows.
        s.lockKey = "StringArtAd";
        s.lockStorage = NameLocks::Storage::MergeFreeNames;
        s.freeModels = 5;
        return s;
    }
    if (name == "StringArt") {
        FrameSettings s = levelRow(name, 28, ChooserOrder::Shuffled);
        s.tutorialKey = "stringArtTutorial";
        s.passThroughView = 1;
        s.locks = LockScheme::Names;
        s.lockKey = "StringArtAd";
        s.lockStorage = NameLocks::Storage::MergeFreeNames;
        // 21 of 28 are free, leaving level22 to level28 to the locks.
        s.freeModels = 21;
        return s;
    }
    if (name == "ConnectTheDots") {
        FrameSettings s = dotsRow(name, 5);
        // The button is still made, but showPlay keeps it hidden.
        s.sfxButtonShown = false;
        s.resetButton = true;
        s.resetCoverWidth = 1.0;
        s.coverClosesOnAnyTap = true;
        s.tutorialKey = "ConnectTheDotsTutorial";
        s.overlayBackName = "backBtnComplete";
        return s;
    }
    if (name == "DotsArt") {
        FrameSettings s = dotsRow(name, 10);
        s.storeName = "DotsArtSound";
        s.musicAtSetUp = false;
        // Here the button is not made at all, so the sfx handle stays empty.
        s.sfxButtonMade = false;
        s.sfxButtonShown = false;
        // hideForCompletion then leaves the music button as it is.
        s.musicShownOnOverlay = true;
        return s;
    }
    log::debug("frame: no settings for activity " + name);
    // With no models and no locks by default, an unknown activity gets an empty chooser order.
    FrameSettings s;
    s.activityName = name;
    return s;
}

}  // namespace

FrameSettings FrameSettings::of(const std::string& activityName) { return row(activityName); }

std::vector<std::string> FrameSettings::modelNames() const {
    std::vector<std::string> names;
    // Level names count from 1 and index names from 0: three models give level1 to level3, or _0
    // to _2. A count of zero or less gives no names.
    for (int i = 0; i < models; ++i)
        names.push_back(chooser == ChooserKind::LevelButtons ? "level" + std::to_string(i + 1) : "_" + std::to_string(i));
    return names;
}

}  // namespace pintalo
