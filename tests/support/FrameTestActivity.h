#pragma once
// An activity made of the shared frame with a trivial board, for tests: a model is "drawn"
// by calling draw(), completed by finish() (its finish animation takes one second), and
// every call the frame makes on the board is written down with the time it came.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/ActivityFrame.h"
#include "frame/FramedActivity.h"
#include "platform/backend/Platform.h"

namespace pintalo::testing {

// What the test activities did, kept outside them so that it survives going home and
// restarts.
struct FrameTestRecord {
    struct Call {
        std::string what;
        double atMs = 0;
    };
    std::vector<Call> calls;
    // Models the board shows in their completed look (all others: not completed).
    std::set<std::string> completedLooks;
    // Whether the board knows model names before opening them (the unlock report's Action).
    bool namesKnownEarly = false;
    int made = 0;

    std::vector<std::string> whats() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.what);
        return out;
    }
    // The time of the last call with this text, or -1.
    double lastAt(const std::string& what) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->what == what) return it->atMs;
        return -1;
    }
    int count(const std::string& what) const {
        int n = 0;
        for (const auto& c : calls) n += c.what == what;
        return n;
    }
};

inline const char* reasonName(OpenReason reason) {
    switch (reason) {
        case OpenReason::IconTap: return "icon";
        case OpenReason::Replay: return "replay";
        case OpenReason::Next: return "next";
        case OpenReason::Reset: return "reset";
        case OpenReason::RewardUnlock: return "reward";
    }
    return "?";
}

class FrameTestActivity : public FramedActivityWithRewards, private FrameBoard {
public:
    static constexpr int kTotal = 10;

    FrameTestActivity(Platform& platform, FrameSettings settings, FrameTestRecord& record)
        : platform_(platform), record_(record), frame_(platform, std::move(settings), *this) {
        ++record_.made;
    }

    ActivityFrame& frame() override { return frame_; }
    const ActivityFrame& frame() const override { return frame_; }

    // Play: `n` more parts done; finish() completes the model.
    void draw(int n) { done_ += n; }
    void finish() {
        done_ = kTotal;
        frame_.modelCompleted();
        victory_ = platform_.scheduler().after(1000, [this] { frame_.victoryEnded(); });
    }
    const std::string& openModelName() const { return open_; }

private:
    void note(const std::string& what) { record_.calls.push_back({what, platform_.scheduler().now()}); }

    void openModel(const std::string& chooserName, OpenReason reason) override {
        open_ = chooserName;
        done_ = 0;
        // The play view's layout: the overlay fitted to the screen, hidden until the end.
        if (auto* clip = frame_._mainMc())
            if (auto* overlay = clip->getChildByName("overlay")) {
                frame_.scalingwidth(*overlay, 1);
                frame_.placing(*overlay, 0, 0);
            }
        note("open " + chooserName + " " + reasonName(reason));
        frame_.reportOpened(modelAnalyticsName());
    }
    void clearBoard() override {
        note("clear");
        open_.clear();
    }
    void stopBoardInput() override {
        note("stop");
        victory_.cancel();
    }
    void saveProgress() override { note("save " + open_ + " " + std::to_string(done_)); }
    void resetProgress() override { note("reset " + open_); }
    BucketInput bucketCounters() const override { return {double(done_), double(kTotal), 0}; }
    std::string modelAnalyticsName() const override { return open_.empty() ? "" : "Picture " + open_; }
    std::optional<bool> completedLook(const std::string& name) const override {
        return record_.completedLooks.count(name) > 0;
    }
    std::optional<std::string> analyticsNameOf(const std::string& name) const override {
        if (!record_.namesKnownEarly) return std::nullopt;
        return "Picture " + name;
    }
    void tearDown() override {
        note("tearDown");
        victory_.cancel();
    }

    Platform& platform_;
    FrameTestRecord& record_;
    ActivityFrame frame_;
    std::string open_;
    int done_ = 0;
    TimerHandle victory_;
};

}  // namespace pintalo::testing
