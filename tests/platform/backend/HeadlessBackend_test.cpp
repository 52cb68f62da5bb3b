/*
 * Drives a whole app without a window and checks what can be seen from outside: the order of
 * callbacks in virtual time, the stage size, the text lines written for sounds and links, and the
 * lifecycle calls. Each test builds a backend or session around a small test app, whose setup
 * callback registers timers or listeners. Time moves only when the test passes it or runs a turn,
 * so the expected orders are exact. The app writes into records and logs owned by the test, which
 * are declared first and so outlive the backend.
 */
#include "platform/backend/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/TestSupport.h"
#include "platform/input/PointerEvents.h"
#include "platform/script/OutputLines.h"

namespace pintalo {
namespace {

using testing::AppRecord;
using testing::TempDir;
using testing::TestApp;

TEST(HeadlessBackend, VirtualTimeRunsFrameByFrameAndFiresTimersInOrder) {
    TempDir dir;
    AppRecord record;
    std::ostringstream out;
    OutputLines lines(out);
    std::vector<std::string> log;
    HeadlessBackend backend(testing::headlessOptions(dir), testing::testAppFactory(record, [&](Platform& p, TestApp& app) {
        // Pointers are copied into the callbacks because those run after this setup function has
        // returned, when its locals are gone.
        Scheduler* s = &p.scheduler();
        TestApp* a = &app;
        // A timer lives only as long as its handle, so the app stores the handles. The nested
        // timer needs the same helper, hence the copy in its capture.
        auto keep = [a](TimerHandle h) { a->keep.push_back(std::make_shared<TimerHandle>(std::move(h))); };
        keep(s->after(100, [&log, s] { log.push_back("b@" + std::to_string(int(s->now()))); }));
        keep(s->after(30, [&log, s, keep] {
            log.push_back("a@" + std::to_string(int(s->now())));
            // A timer set by a timer for a time inside the same wait runs in it, in order.
            keep(s->after(20, [&log, s] { log.push_back("c@" + std::to_string(int(s->now()))); }));
        }));
        keep(s->everyFrame([&log](double) { log.push_back("tick"); }));
    }),
                            lines);
    backend.pass(60);  // frames at 16.7, 33.3, 50, (66.7 is past)
    // c is due at 30 + 20 = 50, the same moment as the third frame, and runs before that frame's
    // tick because timers come first.
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "a@30", "tick", "c@50", "tick"}));
    // The clock stops at the end of the wait, not at the last frame, so the next wait runs from 60
    // to 100.
    EXPECT_DOUBLE_EQ(backend.now(), 60);
    log.clear();
    backend.pass(40);  // frames at 66.7, 83.3, 100
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "tick", "b@100", "tick"}));
    // Three frames in each wait. The timer at 30 falls between frames and adds no turn.
    EXPECT_EQ(backend.session().loop().turns(), 6);
}

TEST(HeadlessBackend, ALandscapeSizeRunsThePortraitStageAWindowWouldShow) {
    // Either way round, the shorter side becomes the stage's width.
    for (auto [w, h] : {std::pair{600, 400}, std::pair{400, 600}}) {
        TempDir dir;
        AppRecord record;
        std::ostringstream out;
        OutputLines lines(out);
        HeadlessBackend backend(testing::headlessOptions(dir, w, h), testing::testAppFactory(record, [](Platform&, TestApp&) {}),
                                lines);
        EXPECT_EQ(backend.platform().stage().stageWidth(), 400) << w << "x" << h;
        EXPECT_EQ(backend.platform().stage().stageHeight(), 600) << w << "x" << h;
    }
}

TEST(HeadlessBackend, OutsideEffectsAreLines) {
    TempDir dir;
    AppRecord record;
    std::ostringstream out;
    OutputLines lines(out);
    HeadlessBackend backend(testing::headlessOptions(dir), testing::testAppFactory(record, [](Platform& p, TestApp& app) {
        p.stage().addEventListener(PointerEvents::Tap, [&p](Event&) {
            SoundChannel a = p.sound().play("Sounds/pop.mp3");
            p.sound().play("Sounds/Bg.mp3");
            a.stop();
            p.sound().stopAll();
            p.urls().open("mailto:someone@example.com?subject=Hi%09there");
            p.urls().open("file:///etc/passwd");  // refused: not a link kind the app opens
        });
    }),
                            lines);
    // Pressing and releasing at the same point makes the tap that runs the listener above.
    backend.press(0, {1, 1});
    backend.release(0, {1, 1});
    backend.pass(100);
    // The whole output is compared, so a line for the refused link would fail here. Stopping one
    // sound names its file; stopping all writes a single line without one.
    EXPECT_EQ(out.str(),
              "sound\tplay\tSounds/pop.mp3\n"
              "sound\tplay\tSounds/Bg.mp3\n"
              "sound\tstop\tSounds/pop.mp3\n"
              "sound\tstopall\n"
              "url\tmailto:someone@example.com?subject=Hi%09there\n");
}

TEST(OutputLines, FieldsCannotBreakTheLineFormat) {
    std::ostringstream out;
    OutputLines lines(out);
    lines.write({"store", "S", "k", "\"a\tb\nc\""});
    lines.write(std::vector<std::string>{"FAIL", "3", "x\r\ny"});
    // Tabs separate fields and newlines end lines, so inside a field each such character becomes
    // one space; "\r\n" therefore gives two. Quotes stay as they are.
    EXPECT_EQ(out.str(), "store\tS\tk\t\"a b c\"\nFAIL\t3\tx  y\n");
    EXPECT_EQ(lines.lines().size(), 2u);
}

TEST(Session, LifecycleAndQuitReachTheAppOnce) {
    TempDir dir;
    AppRecord record;
    {
        Session session(testing::headlessOptions(dir), nullptr, testing::testAppFactory(record), nullptr);
        session.deactivate();
        session.deactivate();  // a repeated notice is dropped
        session.activate();
        // takeBack is the app's answer to the back key. Both calls reach the app and are recorded,
        // and only the returned value differs.
        record.takeBack = false;
        EXPECT_FALSE(session.backKey());
        record.takeBack = true;
        EXPECT_TRUE(session.backKey());
        session.platform().requestQuit();
        // The quit request is followed by one turn, after which the session no longer runs and the
        // later back key and press leave no event.
        session.turn(AppLoop::kFrameMs);
        EXPECT_FALSE(session.running());
        EXPECT_FALSE(session.backKey()) << "nothing reaches an app that has exited";
        session.pointerDown(0, {1, 1});
    }
    EXPECT_EQ(record.events, (std::vector<std::string>{"deactivate", "activate", "back", "back", "exit"}));
}

}  // namespace
}  // namespace pintalo
