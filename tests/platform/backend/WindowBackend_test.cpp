/*
 * Drives a real window by pushing synthetic SDL events into SDL's queue and then running the loop
 * for a bounded time with runUntil, since a pushed event has no effect until the loop turns.
 * Results are read back from outside: stage listeners write into the test's locals, AppRecord
 * counts app callbacks, and frame counters, surface pixels and a log file show what was drawn. The
 * locals that listeners refer to are declared before the window, so they outlive it. Each test
 * calls open() before it runs the loop or looks at the stage.
 */
#include "platform/backend/WindowBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/TestSupport.h"
#include "platform/backend/Letterbox.h"
#include "platform/input/PointerEvents.h"

// These open a real SDL window: ctest runs them under Xvfb (tests/cmake/window_under_xvfb.cmake). Without a
// display they are skipped.

namespace pintalo {
namespace {

using testing::AppRecord;
using testing::TempDir;
using testing::TestApp;

// Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give 2500. Callers
// subtract two readings of the same clock; a single reading says nothing about the loop.
double cpuMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Starts from the headless tests' options and only turns the real window on. At 270 x 480 the
// window has the stage's own size, so window and stage coordinates are the same until a resize.
PlatformOptions windowOptions(const TempDir& dir) {
    PlatformOptions o = testing::headlessOptions(dir, 270, 480);
    o.headless = false;
    return o;
}

// Only queues the event; the caller must run the loop afterwards. Any type other than
// SDL_MOUSEBUTTONDOWN is sent as a release. A which of 0 keeps the event apart from the mouse
// events SDL makes out of touches, which carry SDL_TOUCH_MOUSEID.
void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

class WindowBackendTest : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so no test gets as far as open()
    // without a display.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (ctest runs these under Xvfb)";
    }
};

TEST_F(WindowBackendTest, DrawsAFrameAnswersAClickAndClosesCleanly) {
    TempDir dir;
    AppRecord record;
    int taps = 0;
    WindowBackend window(windowOptions(dir), testing::testAppFactory(record, [&](Platform& p, TestApp&) {
        Container& btn = testing::box(p.stage(), "btn", 100, 200, 60, 60);
        btn.addEventListener(PointerEvents::Tap, [&](Event&) { ++taps; });
    }),
                         nullptr);
    ASSERT_TRUE(window.open());
    window.runUntil(window.now() + 300);
    EXPECT_GE(window.framesPresented(), 1);

    // The box covers 100 to 160 across and 200 to 260 down, so this is its centre. Press and
    // release are both queued before the loop runs and must be handled in that order to make one
    // tap.
    pushMouse(SDL_MOUSEBUTTONDOWN, 130, 230);
    pushMouse(SDL_MOUSEBUTTONUP, 130, 230);
    window.runUntil(window.now() + 200);
    EXPECT_EQ(taps, 1);

    // Escape is the back key.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    window.runUntil(window.now() + 100);
    EXPECT_EQ(record.backs, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Has to be queued before run(), which unlike runUntil has no deadline: without a quit event
    // waiting, the test would hang here.
    SDL_PushEvent(&quit);
    window.run();  // returns once the window is closed
    EXPECT_TRUE(window.closed());
    // After both the close and this call the count must stand at one, so the app is told of its
    // exit once and not twice.
    window.exitApp();
    EXPECT_EQ(record.exits, 1);
}

// A landscape window shows the portrait stage whole, in its middle, and a click lands on the
// stage point drawn under it, also after the window has been resized.
TEST_F(WindowBackendTest, ALandscapeWindowShowsThePortraitStageCentredAndMapsClicks) {
    TempDir dir;
    AppRecord record;
    PlatformOptions o = windowOptions(dir);
    // Only the requested window is turned on its side; the checks below expect the stage to remain
    // 270 x 480.
    std::swap(o.width, o.height);  // 480 x 270
    std::vector<Point> presses;
    Platform* platform = nullptr;
    WindowBackend window(o, testing::testAppFactory(record, [&](Platform& p, TestApp&) {
        platform = &p;
        testing::box(p.stage(), "btn", 100, 200, 60, 60);
        p.stage().addEventListener(PointerEvents::Press, [&](Event& e) { presses.push_back(e.stagePoint); });
    }),
                         nullptr);
    ASSERT_TRUE(window.open());
    window.runUntil(window.now() + 100);
    EXPECT_EQ(platform->stage().stageWidth(), 270);
    EXPECT_EQ(platform->stage().stageHeight(), 480);
    int w = 0, h = 0;
    SDL_GetWindowSize(window.window(), &w, &h);
    EXPECT_EQ(w, 480);
    EXPECT_EQ(h, 270);

    // The window size is read again for each click, so the same helper works after a resize. At
    // 480 x 270 the scale is 0.5625 and the left band 164 pixels, so stage point (130, 230) is
    // clicked at window pixel (237, 129).
    auto clickAt = [&](Point stagePoint) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window.window(), &ww, &wh);
        Point at = Letterbox::fit(270, 480, ww, wh).toWindow(stagePoint);
        pushMouse(SDL_MOUSEBUTTONDOWN, int(std::lround(at.x)), int(std::lround(at.y)));
        pushMouse(SDL_MOUSEBUTTONUP, int(std::lround(at.x)), int(std::lround(at.y)));
        window.runUntil(window.now() + 100);
    };
    clickAt({130, 230});
    ASSERT_EQ(presses.size(), 1u);
    // Clicks land on whole pixels, and half a pixel at scale 0.5625 is about 0.9 stage units.
    // Pixel (237, 129) maps back to roughly (129.8, 229.3), hence a tolerance of 2.
    EXPECT_NEAR(presses[0].x, 130, 2);
    EXPECT_NEAR(presses[0].y, 230, 2);

    // Now the width is the limit: the scale is 300 / 270, about 1.11, and the bands move from the
    // sides to above and below. A mapping still using the old scale or offsets would miss the
    // point.
    SDL_SetWindowSize(window.window(), 300, 900);
    window.runUntil(window.now() + 200);
    SDL_GetWindowSize(window.window(), &w, &h);
    // A resize is only a request to the window manager, so the size is read back before anything
    // is concluded from it.
    ASSERT_EQ(w, 300) << "the window manager refused the size";
    clickAt({130, 230});
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_NEAR(presses[1].x, 130, 2);
    EXPECT_NEAR(presses[1].y, 230, 2);
}

// A pixel of the window's own surface, as 0xRRGGBB.
uint32_t surfacePixel(SDL_Window* w, int x, int y) {
    // Fetched anew on each call because SDL replaces the surface when the window is resized. It
    // belongs to the window and must not be freed here.
    SDL_Surface* s = SDL_GetWindowSurface(w);
    // The failure value has its top byte set, which no 0xRRGGBB colour has, so a missing surface
    // or a point outside it can't pass for white.
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0xFFFFFFFFu;
    Uint8 r = 0, g = 0, b = 0;
    // Rows are pitch bytes apart, which may be more than the width times the pixel size.
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 value = 0;
    // Copies no more bytes than the pixel has, so the last pixel of a 3-byte layout isn't read
    // past its end. The bytes not copied stay zero from the initialisation.
    std::memcpy(&value, row + x * s->format->BytesPerPixel, std::min<int>(4, s->format->BytesPerPixel));
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

// Follows one box through a move, a resize and a second move, sampling the window surface each
// time. The old place is checked as well as the new one: a repaint that covered only the new
// rectangle would leave the box visible twice.
TEST_F(WindowBackendTest, AWindowShownPixelForPixelTakesOnlyTheRepaintedRectangles) {
    TempDir dir;
    AppRecord record;
    // Filled in by the setup callback and kept here so that the test can move the box once the
    // loop has run.
    Container* btn = nullptr;
    WindowBackend window(windowOptions(dir), testing::testAppFactory(record, [&](Platform& p, TestApp&) {
        btn = &testing::box(p.stage(), "btn", 100, 200, 60, 60);
    }),
                         nullptr);
    ASSERT_TRUE(window.open());
    window.runUntil(window.now() + 200);
    ASSERT_TRUE(window.presentsThroughSurface()) << "a 270x480 window fits the virtual screen";
    EXPECT_TRUE(window.drawsIntoWindowSurface()) << "Xvfb's 24-bit surface is the frame's own layout";
    const int before = window.framesPresented();
    EXPECT_GE(before, 1);
    EXPECT_EQ(surfacePixel(window.window(), 130, 230), 0x3377FFu);
    EXPECT_EQ(surfacePixel(window.window(), 20, 20), 0xFFFFFFu);
    // The box moves: its old place shows the background again, its new place the box.
    btn->setPosition(20, 20);
    window.runUntil(window.now() + 100);
    EXPECT_GT(window.framesPresented(), before);
    EXPECT_EQ(surfacePixel(window.window(), 130, 230), 0xFFFFFFu);
    EXPECT_EQ(surfacePixel(window.window(), 50, 50), 0x3377FFu);

    // Resized, the stage is drawn at the window's pixels, still onto the window surface, in
    // the middle with the background beside it.
    SDL_SetWindowSize(window.window(), 540, 700);
    window.runUntil(window.now() + 200);
    int w = 0, h = 0;
    SDL_GetWindowSize(window.window(), &w, &h);
    ASSERT_EQ(w, 540) << "the window manager refused the size";
    EXPECT_TRUE(window.presentsThroughSurface());
    // The height is the limit: 700 / 480 is about 1.46, less than 540 / 270 = 2. The stage is then
    // 393.75 pixels wide and starts at x = 73.
    EXPECT_DOUBLE_EQ(window.drawingScale(), 700.0 / 480);
    const Letterbox box = Letterbox::fit(270, 480, 540, 700);
    // Cutting to whole pixels does no harm, as the sampled points lie well inside the box or the
    // background. Stage point (50, 50) is read at window pixel (145, 72).
    auto shownAt = [&](Point stagePoint) {
        const Point p = box.toWindow(stagePoint);
        return surfacePixel(window.window(), int(p.x), int(p.y));
    };
    EXPECT_EQ(shownAt({50, 50}), 0x3377FFu);
    EXPECT_EQ(shownAt({130, 230}), 0xFFFFFFu);
    EXPECT_TRUE(window.drawsIntoWindowSurface());
    // The bands beside the stage show the background, painted around the stage's pixels.
    ASSERT_GT(box.toWindow({0, 0}).x, 4);
    // The bands run from 0 to 73 and from about 467 to 540, so x = 2 and x = 537 lie near the
    // window's outer edges.
    EXPECT_EQ(surfacePixel(window.window(), 2, 350), 0xFFFFFFu);
    EXPECT_EQ(surfacePixel(window.window(), 537, 350), 0xFFFFFFu);
    const int scaled = window.framesPresented();
    btn->setPosition(100, 300);
    window.runUntil(window.now() + 100);
    EXPECT_GT(window.framesPresented(), scaled);
    EXPECT_EQ(shownAt({130, 330}), 0x3377FFu);
    EXPECT_EQ(shownAt({50, 50}), 0xFFFFFFu);
}

// Splits each line at its tabs. An empty field between two tabs is kept, but a tab at the end of a
// line adds no field. A file that can't be opened gives no rows, which the caller's row count then
// catches.
std::vector<std::vector<std::string>> tabbedLines(const std::filesystem::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> row;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

TEST_F(WindowBackendTest, TheFrameLogHasALinePerPresentedFrame) {
    TempDir dir;
    const auto file = dir.path() / "frames.tsv";
    ::setenv("PINTALO_FRAME_LOG", file.c_str(), 1);
    AppRecord record;
    Container* btn = nullptr;
    int presented = 0;
    {
        // Built after the variable is set and destroyed at the end of this block, so the log is
        // complete before it is read. The frame count is copied out while the window still exists.
        WindowBackend window(windowOptions(dir), testing::testAppFactory(record, [&](Platform& p, TestApp&) {
            btn = &testing::box(p.stage(), "btn", 100, 200, 60, 60);
        }),
                             nullptr);
        ASSERT_TRUE(window.open());
        window.runUntil(window.now() + 200);
        btn->setPosition(20, 20);
        window.runUntil(window.now() + 100);
        presented = window.framesPresented();
    }
    ::unsetenv("PINTALO_FRAME_LOG");
    const auto rows = tabbedLines(file);
    // One header line and then one line per frame.
    ASSERT_EQ(rows.size(), size_t(presented) + 1);
    ASSERT_GE(presented, 2);
    EXPECT_EQ(rows[0][0], "at_ms");
    EXPECT_EQ(rows[0][4], "work_ms");
    for (size_t i = 1; i < rows.size(); ++i) {
        // Stops here on a short row, before the columns below are indexed.
        ASSERT_EQ(rows[i].size(), rows[0].size()) << i;
        // The work is its three parts.
        const double parts = std::stod(rows[i][1]) + std::stod(rows[i][2]) + std::stod(rows[i][3]);
        EXPECT_NEAR(std::stod(rows[i][4]), parts, 0.01) << i;
    }
    EXPECT_DOUBLE_EQ(std::stod(rows[1][6]), 1.0);  // the first frame repaints the screen
    // The move repaints the box's old and new places only.
    const double moved = std::stod(rows.back()[6]);
    EXPECT_GT(moved, 0);
    // Column 6 is the share of the screen repainted. Two boxes of 60 x 60 are 7200 of 129,600
    // pixels, about 0.056, while a full repaint would give 1.
    EXPECT_LT(moved, 0.2);
}

// SDL gives finger positions as fractions of the window, so x = 0.25 is 67.5 pixels in a window
// 270 wide. All fingers share one touch device and are told apart by their finger id.
void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void pushWheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = 0;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

TEST_F(WindowBackendTest, FingersArePointersFromOneAndCtrlWheelPinches) {
    TempDir dir;
    AppRecord record;
    std::vector<int> pressedIds;
    std::vector<Event::Phase> phases;
    double product = 1;
    Platform* platform = nullptr;
    WindowBackend window(windowOptions(dir), testing::testAppFactory(record, [&](Platform& p, TestApp&) {
        platform = &p;
        p.stage().addEventListener(PointerEvents::Press, [&](Event& e) { pressedIds.push_back(e.pointerId); });
        p.stage().addEventListener(PointerEvents::Pinch, [&](Event& e) {
            phases.push_back(e.phase);
            // Each change carries a factor relative to the one before, so the product is the zoom
            // of the whole gesture.
            if (e.phase == Event::Phase::Change) product *= e.scaleX;
        });
    }),
                         nullptr);
    ASSERT_TRUE(window.open());
    window.runUntil(window.now() + 100);

    // Two fingers in touch-point mode: each its own pointer.
    pushFinger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 99, 0.75f, 0.5f);
    pushFinger(SDL_FINGERUP, 77, 0.25f, 0.5f);
    pushFinger(SDL_FINGERUP, 99, 0.75f, 0.5f);
    window.runUntil(window.now() + 100);
    // SDL's ids 77 and 99 become pointers 1 and 2 in the order the fingers landed.
    EXPECT_EQ(pressedIds, (std::vector<int>{1, 2}));

    // Two fingers spreading in gesture mode make the platform's pinch.
    platform->input().setTouchMode(TouchMode::Gesture);
    // The fingers start 0.2 of the width apart and end 0.4 apart. Moving one at a time gives 0.3 /
    // 0.2 = 1.5 and then 0.4 / 0.3 = 1.33, together 2.
    pushFinger(SDL_FINGERDOWN, 5, 0.4f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 6, 0.6f, 0.5f);
    pushFinger(SDL_FINGERMOTION, 5, 0.3f, 0.5f);
    pushFinger(SDL_FINGERMOTION, 6, 0.7f, 0.5f);
    pushFinger(SDL_FINGERUP, 6, 0.7f, 0.5f);
    pushFinger(SDL_FINGERUP, 5, 0.3f, 0.5f);
    window.runUntil(window.now() + 100);
    EXPECT_NEAR(product, 2.0, 1e-4);
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front(), Event::Phase::Begin);
    EXPECT_EQ(phases.back(), Event::Phase::End);

    // Ctrl + wheel: a notch is a factor of 1.1; the pinch ends a moment after the last notch.
    phases.clear();
    product = 1;
    // The modifier state is global to SDL and not part of the wheel event, so it must stay set
    // while the loop handles the notches. It is cleared further down so that Ctrl doesn't stay
    // held.
    SDL_SetModState(KMOD_LCTRL);
    pushWheel(2);
    pushWheel(-1);
    window.runUntil(window.now() + 100);
    // One change per wheel event, not per notch, and no end yet because the pause after the last
    // notch is still running.
    EXPECT_EQ(phases, (std::vector<Event::Phase>{Event::Phase::Begin, Event::Phase::Change, Event::Phase::Change}));
    window.runUntil(window.now() + WindowBackend::kWheelPinchEndMs + 100);
    SDL_SetModState(KMOD_NONE);
    // Two notches in and one out: 1.1 x 1.1 / 1.1 = 1.1.
    EXPECT_NEAR(product, 1.1, 1e-9);
    ASSERT_EQ(phases.size(), 4u);
    EXPECT_EQ(phases.back(), Event::Phase::End);
}

TEST_F(WindowBackendTest, IdleWindowSleepsAndWakesForTimersAndPosts) {
    TempDir dir;
    AppRecord record;
    double timerAt = -1, postAt = -1;
    // The timer callback needs the window, which doesn't exist yet when the lambda is written. The
    // pointer is set before the loop runs, and so before the timer can fire.
    WindowBackend* w = nullptr;
    WindowBackend window(windowOptions(dir), testing::testAppFactory(record, [&](Platform& p, TestApp& app) {
        testing::box(p.stage(), "still", 10, 10, 100, 100);
        app.keep.push_back(std::make_shared<TimerHandle>(p.scheduler().after(400, [&] { timerAt = w->now(); })));
    }),
                         nullptr);
    w = &window;
    ASSERT_TRUE(window.open());
    double start = window.now();
    // Runs well past the 400 ms timer, so that it has fired and can't wake the loop during the
    // idle measurement.
    window.runUntil(start + 600);
    // The app's clock and the window's start together, when the window opens.
    EXPECT_GE(timerAt, 400 - 1);
    EXPECT_LT(timerAt, 400 + 60);

    // Idle: nothing animates, so over three seconds the loop neither draws nor spins.
    int frames = window.framesPresented();
    int turns = window.session()->loop().turns();
    // The loop's own cost is the app thread's; the process figure adds the audio device's
    // mixer thread (SDL's, outside the loop), which a loaded machine or a sanitizer build
    // slows, so it is printed but not held to the loop's limit.
    double thread = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    double process = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    double wall = window.now();
    window.runUntil(wall + 3000);
    double threadMs = cpuMs(CLOCK_THREAD_CPUTIME_ID) - thread;
    double processMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process;
    double wallMs = window.now() - wall;
    double percent = 100.0 * threadMs / wallMs;
    RecordProperty("idle_cpu_percent", std::to_string(percent));
    std::printf("idle window: loop thread %.2f ms of CPU in %.0f ms (%.3f%% of a core), whole process %.3f%%, %d turns\n",
                threadMs, wallMs, percent, 100.0 * processMs / wallMs, window.session()->loop().turns() - turns);
    EXPECT_LT(percent, 1.0);
    EXPECT_EQ(window.framesPresented(), frames);
    // A loop polling 60 times a second would make about 180 turns in this time.
    EXPECT_LE(window.session()->loop().turns() - turns, 2);

    // A step posted from another thread wakes the sleeping loop at once.
    Platform& p = window.platform();
    double posted = window.now();
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The posting thread only queues the step; the loop runs it, so postAt is written on the
        // thread that later reads it.
        p.queue().post([&] { postAt = window.now(); });
    });
    // If the post didn't wake the loop, the step would wait for this deadline at 1000 ms, far
    // outside the 40 to 160 ms accepted below.
    window.runUntil(posted + 1000);
    poster.join();
    EXPECT_NEAR(postAt - posted, 100, 60);
}

}  // namespace
}  // namespace pintalo
