#pragma once
// What an activity's board does for the frame. The activity implements this beside the
// activity contract; the frame calls it at the points of a model's life where the board acts.

#include <functional>
#include <optional>
#include <string>

#include "frame/CompletionBucket.h"

namespace pintalo {

// Why a model is opened: decides the opening reports.
enum class OpenReason { IconTap, Replay, Next, Reset, RewardUnlock };

class FrameBoard {
public:
    virtual ~FrameBoard() = default;

    // Once in setHome, before the chooser is first shown: read what the chooser needs (the
    // progress file's marks, the model file) and call `ready` when it may be shown.
    virtual void prepareChooser(std::function<void()> ready) { ready(); }
    // The look of a model button each time the chooser is shown: true the completed look
    // (view 1), false the not-completed look (view 2), nothing to leave it as drawn.
    virtual std::optional<bool> completedLook(const std::string& chooserName) const { return std::nullopt; }

    // Asked first at every opening: true when the board holds this opening back for now (a
    // tutorial shown first); the board opens the model later with ActivityFrame::openModel.
    virtual bool holdsOpening(const std::string& chooserName, OpenReason reason) { return false; }
    // Before a model opens: the frame opens it (its own part, then openModel) when `open` is
    // called. An activity that opens its models behind a loading screen calls it once the
    // screen is up; by default the model opens at once.
    virtual void beforeOpening(const std::string& chooserName, OpenReason reason, std::function<void()> open) {
        open();
    }
    // Whether a tap on this free model's button opens it; a model the board cannot build (its
    // model file could not be read) leaves its button answering nothing.
    virtual bool opensModel(const std::string& chooserName) const { return true; }
    // Builds the board of the model (the frame has hidden the banner, dropped the scroll
    // view, shown the play view and its chrome). The board reports the opening through
    // ActivityFrame::reportOpened once it knows the model's name.
    virtual void openModel(const std::string& chooserName, OpenReason reason) = 0;
    // Removes everything the board drew or added; the model is left.
    virtual void clearBoard() = 0;
    // Stops the board's input and animations (Back, teardown).
    virtual void stopBoardInput() = 0;
    // Back: stores how far the child got in the open model.
    virtual void saveProgress() = 0;
    // The window is closing or the app lost the foreground: stores what Back would store now,
    // and nothing else (no report, no sound, nothing on screen, no change to what a later Back
    // does). The frame calls it while a model is being played and on its victory and overlay,
    // where Back stores a finished model's value. Boards that keep nothing leave it.
    virtual void saveWhilePlaying() {}
    // Reset confirmed: stores the open model as nothing done (before it reopens).
    virtual void resetProgress() {}
    // The progress counters of the open model for the completion bucket.
    virtual BucketInput bucketCounters() const = 0;
    // The open model's name in analytics (its model-file name; the chooser name in some).
    virtual std::string modelAnalyticsName() const = 0;
    // The analytics name of a model that is not open, where the board knows it already (the
    // unlock report); nothing when it learns names only at opening.
    virtual std::optional<std::string> analyticsNameOf(const std::string& chooserName) const {
        return std::nullopt;
    }
    // Teardown: removes the board's stage-wide input handlers and anything else it holds.
    virtual void tearDown() {}
};

}  // namespace pintalo
