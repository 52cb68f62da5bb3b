// An activity's touch input mode does not outlive it: String Art switches multi-touch off at
// its teardown and Kolam Art uses gestures, yet the menu and the next activity (Circuit Board
// Art changes no mode and pinches with touch points) find the mode the shell had.

#include <gtest/gtest.h>

#include "platform/backend/Platform.h"
#include "platform/input/InputDispatcher.h"
#include "shell/MainDoc.h"
#include "support/HeadlessShell.h"

namespace pintalo {
namespace {

class ShellRun : public testing::HeadlessShell {
public:
    ShellRun() {
        start(headlessOptions(540, 960, 5, PINTALO_ASSETS_DIR),
              [](Platform& platform) -> std::unique_ptr<App> { return std::make_unique<MainDoc>(platform); });
    }
    void visit(const std::string& activity) {
        doc().host().loadAndCall(activity);
        for (int i = 0; i < 60 && !doc().host().running(); ++i) backend().frame();
        pass(1000);
    }
    void home() {
        doc().host().goHome();
        pass(500);
    }
};

TEST(TouchModeAfterActivity, TheShellsModeComesBackWhenTheChildGoesHome) {
    ShellRun run;
    InputDispatcher& input = run.platform().input();
    const TouchMode shells = input.touchMode();
    for (const char* activity : {"StringArt", "KolamArt", "DotsArt", "StringArt"}) {
        SCOPED_TRACE(activity);
        run.visit(activity);
        ASSERT_NE(run.doc().host().running(), nullptr);
        run.home();
        EXPECT_EQ(input.touchMode(), shells);
    }
    run.visit("CircuitBoardArt");
    EXPECT_EQ(input.touchMode(), shells);
}

}  // namespace
}  // namespace pintalo
