// The moments where callbacks come late, swept frame by frame on the real app: a model is
// tapped, and at every frame of its opening (its model file, saved work and figure still
// being read, the tutorial, the board being built) the child presses the back key, goes
// home, takes Replay or Next, confirms a reset, or the driver's `solve` runs and Back comes
// right after. Whatever the opening started must end there: nothing of it stays held, a
// board left is never built afterwards, and under the sanitizer build nothing touches freed
// memory. Every built-in activity takes part, seen through its frame and its probe.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SoakApp.h"
#include "app/driver/ObjectPath.h"
#include "frame/ActivityFrame.h"
#include "platform/log/Log.h"

namespace pintalo::soak {
namespace {

enum class Late { BackKey, Home, Replay, Next, Reset, SolveThenBack };

const char* nameOf(Late late) {
    switch (late) {
        case Late::BackKey: return "back key";
        case Late::Home: return "home";
        case Late::Replay: return "replay";
        case Late::Next: return "next";
        case Late::Reset: return "confirmed reset";
        case Late::SolveThenBack: return "solve, then back";
    }
    return "?";
}

class LateCallbacks : public ::testing::Test {
protected:
    LateCallbacks() : app(5) {
        log::setQuiet(true);
        for (int i = 0; i < 600 && !atMenu(); ++i) app.host().frame();
    }
    ~LateCallbacks() override { log::setQuiet(false); }

    bool atMenu() { return app.doc() && app.doc()->shellView() == MainDoc::MenuScreen && !app.activity(); }

    // Into the activity and up to its chooser; the first free model's button name.
    std::string enter(const std::string& activity) {
        app.doc()->host().loadAndCall(activity);
        for (int i = 0; i < 240 && !(app.frame() && objectpath::findVisible(app.stage(), "container")); ++i)
            app.host().frame();
        ActivityFrame* frame = app.frame();
        if (!frame) return {};
        for (const auto& name : frame->objArr())
            if (!frame->isLocked(name) && frame->modelButton(name)) return name;
        return {};
    }

    bool builtNow() {
        Activity* a = app.activity();
        const ActivityProbe* probe = a ? a->probe() : nullptr;
        return probe && probe->board().built;
    }

    void frames(int n) {
        for (int i = 0; i < n && app.running(); ++i) app.host().frame();
    }

    // The late moment, `k` frames into the opening of `model`, and what must hold after it.
    void sweepOne(const std::string& activity, Late late, int k) {
        SCOPED_TRACE(activity + ": " + nameOf(late) + " at frame " + std::to_string(k));
        const std::string model = enter(activity);
        ASSERT_FALSE(model.empty()) << "no free model reached";
        ActivityFrame* frame = app.frame();
        frame->tapModel(model);
        frames(k);
        frame = app.frame();
        ASSERT_NE(frame, nullptr);
        switch (late) {
            case Late::BackKey:
                app.line("key back");
                break;
            case Late::Home:
                app.doc()->host().goHome();
                break;
            case Late::Replay:
                frame->bt_replay();
                break;
            case Late::Next:
                frame->bt_next();
                break;
            case Late::Reset:
                if (!frame->settings().resetButton) break;  // no reset in this activity
                frame->showResetCover();
                frame->resetYes();
                break;
            case Late::SolveThenBack:
                app.line("solve 3");
                if (!app.frame()) break;
                app.line("key back");
                break;
        }
        // Leaving ends the opening at once: nothing it started is held any more.
        if (late == Late::BackKey || late == Late::SolveThenBack) {
            if (ActivityFrame* left = app.frame(); left && left->state() != ActivityFrame::State::Playing) {
                EXPECT_EQ(left->openingScope().held(), 0u);
            }
        }
        if (late == Late::Home) {
            EXPECT_EQ(Activity::census().alive, 0);
            EXPECT_EQ(app.platform().scheduler().hasFrameTicks() || app.platform().tweens().active(), false);
        }
        // Long enough for every read, the handshake's loading screen and the continuation.
        // After Back a board not yet built when the child left must never be built: its
        // reads and handlers came too late.
        const bool left = late == Late::BackKey || late == Late::SolveThenBack;
        bool builtBefore = builtNow();
        for (int i = 0; i < 180 && app.running(); ++i) {
            app.host().frame();
            const bool built = builtNow();
            ActivityFrame* now = app.frame();
            if (left && now && now->state() != ActivityFrame::State::Playing && built && !builtBefore) {
                ADD_FAILURE() << "a board was built " << i + 1 << " frames after Back";
                break;
            }
            builtBefore = built;
        }
        app.doc()->host().goHome();
        frames(2);
        ASSERT_TRUE(atMenu());
    }

    SoakApp app;
};

class LateCallbacksIn : public LateCallbacks, public ::testing::WithParamInterface<std::string> {};

TEST_P(LateCallbacksIn, EveryMomentOfAnOpeningEndsCleanly) {
    if (!ActivityRegistry::builtIn().has(GetParam())) GTEST_SKIP() << "not built into this version";
    for (Late late : {Late::BackKey, Late::Home, Late::Replay, Late::Next, Late::Reset, Late::SolveThenBack}) {
        // Every frame of the first fifth of a second, every third up to half a second, then
        // now and then up to a second in.
        for (int k = 0; k <= 60; k += (k < 12 ? 1 : k < 30 ? 3 : 15)) {
            sweepOne(GetParam(), late, k);
            if (HasFatalFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, LateCallbacksIn, ::testing::ValuesIn(ActivityRegistry::activityNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pintalo::soak
