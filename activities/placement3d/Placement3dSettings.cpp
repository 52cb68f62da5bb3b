/*
 * Builds the activity's frame row afresh on each call, starting from the frame's index row and
 * overriding the fields where this activity differs.
 */
#include "activities/placement3d/Placement3dSettings.h"

namespace pintalo::placement {

FrameSettings settings() {
    FrameSettings s = FrameSettings::indexRow("Placement3d", 0);  // the model file says how many
    s.analytics = {"Model Opened on Icon Click", "Model Opened",   "Model Opened By Reward Ad",
                   "Model Completed",            "Model Replayed", "Next Btn Pressed Replayed",
                   "Model Percentage Completion", ""};
    // Order matters: kDropSound (0) and kColourSound (1) are positions in this list, so swapping
    // the files would swap the sounds of dropping and colouring.
    s.effectFiles = {"Sounds/type1.mp3", "Sounds/type2.mp3"};
    s.musicAtSetUp = false;
    s.tutorialKey = "isoTutorial";
    s.containerFill = ContainerFill::Opaque;
    s.back = {"loadMenu"};
    s.replay = {"fn_bt_replay", 500};
    s.next = {"bt_next_delay", 500};
    s.replayReport = ReportTime::InContinuation;
    s.nextReport = ReportTime::BeforeHandshake;
    s.backInChooserView = true;
    s.backKeyWithoutHandshake = true;
    s.bucketInContinuation = false;
    s.bucketRule = BucketRule::UndefinedIsSilent;
    s.bucketPercent = Percent::Whole;
    s.locks = LockScheme::IndexThreshold;
    return s;
}

}  // namespace pintalo::placement
