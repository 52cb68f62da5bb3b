#pragma once
// The per-activity settings of the shared frame, kept as data. Each activity builds its own
// row in its folder, from the builder of its kind of chooser (levelRow, indexRow, dotsRow),
// and hands it to its frame.

#include <string>
#include <vector>

#include "frame/AnalyticsNames.h"
#include "frame/CompletionBucket.h"
#include "frame/ModelLocks.h"

namespace pintalo {

// How the chooser's model buttons are named and where they live.
enum class ChooserKind {
    LevelButtons,  // `level1` ... on the sheet `buttons`; one tap handler on the sheet
    IndexButtons,  // `_0` ... on the sheet `allScroll`; one tap handler per button
};

enum class ChooserOrder { ByNumber, Shuffled };

// The chooser's 0xEEEEEE scroll container.
enum class ContainerFill { Opaque, Transparent };
enum class ContainerParent { Stage, ActivityClip };

enum class LockScheme {
    None,            // every model free, lock icons left as drawn
    Names,           // NameLocks over `level` names
    TwoLists,        // TwoListLocks over `_k` names
    IndexThreshold,  // IndexLocks over model indices
};

// When a Replay or Next report is sent: at the tap after the handshake has started, at the tap
// before it, in the continuation, or never.
enum class ReportTime { AtTap, BeforeHandshake, InContinuation, Never };

enum class ResetCoverStyle {
    Kept,          // one cover made at set-up, shown and hidden
    NewEachPress,  // a new cover at every press of the reset button, removed on `no`
};

// A continuation: the step run after the interstitial handshake, by name, and the extra wait
// (timer `tmr`) before it does its work.
struct Continuation {
    std::string name;
    double extraWaitMs = 0;
};

struct FrameSettings {
    std::string activityName;
    AnalyticsNames analytics;
    int models = 0;
    ChooserKind chooser = ChooserKind::LevelButtons;
    ChooserOrder order = ChooserOrder::Shuffled;

    std::string storeName = "IsometricSound";
    // One is drawn at random at every set-up when there are several.
    std::vector<std::string> musicFiles = {"Sounds/Bg.mp3"};
    std::vector<std::string> effectFiles;
    // False: the music starts when the activity calls startMusicNow() (after its model file).
    bool musicAtSetUp = true;
    bool sfxButtonMade = true;
    bool sfxButtonShown = true;
    bool resetButton = false;
    ResetCoverStyle resetCoverStyle = ResetCoverStyle::Kept;
    double resetCoverWidth = 1.01;   // fraction of `_width`
    double resetRestartDelayMs = 0;  // wait between `yes` and the new opening
    bool coverClosesOnAnyTap = false;  // a tap anywhere on the cover but `yes` is `no`
    // Empty: the activity has no tutorial flag.
    std::string tutorialKey;

    ContainerFill containerFill = ContainerFill::Transparent;
    ContainerParent containerParent = ContainerParent::Stage;
    // A tap on a model button's `thumb` counts as a tap on the button (level buttons).
    bool thumbCountsAsButton = false;

    Continuation back{"onBack"};
    Continuation replay{"onReplay"};
    Continuation next{"onNext"};
    // Replay and Next switch to the chooser view at the tap, choosing the model then, and
    // their continuation only opens it; Back clears the board at the tap too.
    bool waitInChooserView = false;
    // Back clears the board and shows the chooser view at once, while its continuation waits.
    bool backInChooserView = false;
    // Back from the device key (no button tapped) runs no handshake and reports no bucket: the
    // continuation runs straight away.
    bool backKeyWithoutHandshake = false;
    // The view the clip passes through before a replayed, next or reset model opens, so that
    // the play view's drawn parts start afresh (0: none).
    int passThroughView = 0;

    // Back puts the loading screen up at once, before the handshake; the continuation still
    // runs once, when the handshake says, and takes it down.
    bool loadingScreenAtBack = false;

    ReportTime replayReport = ReportTime::AtTap;
    ReportTime nextReport = ReportTime::AtTap;
    bool bucketInContinuation = false;
    BucketRule bucketRule = BucketRule::RestIsHundred;
    Percent bucketPercent = Percent::Whole;

    double homeButtonX = 0;  // fraction of `_width` from the left edge
    bool musicShownOnOverlay = false;
    // "RateUs" goes out when the model is completed, before the completion report, instead of
    // when the overlay comes up.
    bool rateUsAtCompletion = false;
    std::string overlayBackName = "backBtn";

    LockScheme locks = LockScheme::None;
    // Names scheme: key (empty: not stored), storage, and the free models. Two-lists scheme:
    // the unlocked list's key and the locked list's.
    std::string lockKey;
    std::string lockedListKey;
    NameLocks::Storage lockStorage = NameLocks::Storage::None;
    int freeModels = 0;  // `level1` ... `level<freeModels>` free from the start

    // The rows the activities start from. Level buttons (`level1` ...): the effect
    // "Sounds/type1.mp3", continuations onBack, onReplay and onNext, each with a 500 ms
    // extra wait. Index buttons (`_0` ... on `allScroll`, in the activity clip): shuffled,
    // continuations fn_back_NewFn, bt_replay_NewFn and bt_next_NewFn, reports and the bucket
    // in the continuations, the two-lists locks. Dots: level buttons shuffled, no effects,
    // continuations selectionScreenAds and openLevelAds waiting in the chooser view, no
    // Replay or Next reports, "RateUs" at completion.
    static FrameSettings levelRow(const std::string& activityName, int models, ChooserOrder order);
    static FrameSettings indexRow(const std::string& activityName, int models);
    static FrameSettings dotsRow(const std::string& activityName, int models);

    // `level1` ... or `_0` ..., in number order.
    std::vector<std::string> modelNames() const;
};

}  // namespace pintalo
