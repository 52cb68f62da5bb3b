/*
 * Runs short scripts through the real Driver on a headless backend and compares the output lines,
 * the exit code, the backend's clock and what a small test app recorded. A build function puts the
 * display tree and listeners in place whenever an app is made, so it runs again after a `restart`
 * command. Failures come back as `FAIL`, the script's line number and a message, separated by
 * tabs. The object paths used by the commands are also tested directly against the same tree.
 */
#include "app/driver/Driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/TestSupport.h"
#include "app/driver/ObjectPath.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/display/Clip.h"
#include "platform/input/PinchRecognizer.h"
#include "platform/input/PointerEvents.h"
#include "platform/render/Image.h"
#include "platform/script/OutputLines.h"
#include "platform/ui/ScrollController.h"

namespace pintalo {
namespace {

using testing::AppRecord;
using testing::box;
using testing::TempDir;
using testing::TestApp;

// Runs a script headless against a test app and keeps what came out.
struct ScriptRun {
    // The order of these members matters, since they are destroyed from last to first: the driver
    // goes before the backend it uses, the backend before the lines and the record its app writes
    // to, and the directory is removed at the end.
    TempDir dir;
    AppRecord record;
    std::ostringstream out;
    OutputLines lines{out};
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Driver> driver;
    int exitCode = -1;

    explicit ScriptRun(TestApp::Build build = {}) {
        // The factory keeps a reference to `record`, so apps made by a later restart count into
        // the same record.
        backend = std::make_unique<HeadlessBackend>(testing::headlessOptions(dir), testing::testAppFactory(record, build),
                                                    lines);
        driver = std::make_unique<Driver>(*backend, lines);
    }
    // May be called again on the same run: the driver, the app and the clock carry on from where
    // the last script left them.
    int script(const std::string& text) {
        std::istringstream in(text);
        exitCode = driver->run(in);
        return exitCode;
    }
    // Collects failures from the lines kept since the run was made, not only those of the latest
    // script.
    std::vector<std::string> fails() const {
        std::vector<std::string> f;
        for (const auto& l : lines.lines())
            if (l.rfind("FAIL\t", 0) == 0) f.push_back(l);
        return f;
    }
    // Asks the backend each time instead of holding a reference across scripts that may restart
    // the app.
    Stage& stage() { return backend->platform().stage(); }
};

// menu (0,0 400x100) holding btnPlay; panel drawn later holding its own btnPlay; a deep
// grandchild; a clip with three views.
void menuAndPanel(Platform& p, TestApp&) {
    Stage& s = p.stage();
    Container& menu = box(s, "menu", 0, 0, 400, 100);
    box(menu, "btnPlay", 10, 10, 50, 50);
    Container& panel = box(s, "panel", 0, 200, 400, 100);
    box(panel, "btnPlay", 200, 10, 50, 50);
    Container& outer = box(panel, "outer", 0, 0, 10, 10);
    Container& middle = box(outer, "middle", 0, 0, 10, 10);
    box(middle, "deep", 1, 1, 5, 5);
    // The symbol gets three views but no name, so the clip can be asked for its view while the
    // dump shows its symbol as null.
    auto sym = std::make_shared<SymbolDef>();
    sym->numViews = 3;
    auto& clip = s.add<Clip>(sym);
    clip.setName("toggle");
    clip.gotoAndStop(2);
}

TEST(ObjectPath, TopmostVisibleMatchWins) {
    ScriptRun run(menuAndPanel);
    Stage& s = run.stage();
    auto* menuBtn = s.getChildByName("menu")->asContainer()->getChildByName("btnPlay");
    auto* panel = s.getChildByName("panel");
    auto* panelBtn = panel->asContainer()->getChildByName("btnPlay");
    struct Case {
        const char* path;
        std::function<void()> setup;
        DisplayObject* expected;
    };
    // A path's parts need not be direct parent and child: `outer/deep` skips `middle`. An empty
    // part, as in `menu//btnPlay`, matches nothing.
    std::vector<Case> cases = {
        {"btnPlay", [] {}, panelBtn},  // drawn later: on top
        {"menu/btnPlay", [] {}, menuBtn},
        {"panel/btnPlay", [] {}, panelBtn},
        {"outer/deep", [] {}, nullptr},  // set below: descendants, not only children
        {"btnPlay", [&] { panel->setAlpha(0); }, menuBtn},
        {"panel/btnPlay", [&] { panel->setAlpha(0); }, nullptr},
        {"btnPlay", [&] { panel->setVisible(false); }, menuBtn},
        {"menu/nothing", [] {}, nullptr},
        {"menu//btnPlay", [] {}, nullptr},
        {"", [] {}, nullptr},
    };
    // Fills in the `outer/deep` row by its index, so a row added above it would shift the wrong
    // entry into place here.
    cases[3].expected = s.findDescendant("deep");
    for (auto& c : cases) {
        // The setups change the one shared panel, so each case starts by showing it again;
        // otherwise a panel hidden by one row would stay hidden for the next.
        panel->setAlpha(1);
        panel->setVisible(true);
        c.setup();
        EXPECT_EQ(objectpath::findVisible(s, c.path), c.expected) << c.path;
    }
    // A hidden match is still found when no visible one exists (for `expect view`).
    panel->setVisible(false);
    EXPECT_EQ(objectpath::find(s, "panel/btnPlay"), panelBtn);
    // Both buttons are counted although the panel holding one of them is hidden.
    EXPECT_EQ(objectpath::findAll(s, "btnPlay").size(), 2u);
}

TEST(Driver, ChecksFailuresAndExitCode) {
    ScriptRun run(menuAndPanel);
    int code = run.script(
        "# a comment line\n"
        "expect visible menu/btnPlay   # trailing comment\n"
        "expect hidden nothing\n"
        "expect view toggle 2\n"
        "expect view toggle 3\n"
        "expect visible nothing\n"
        "expect hidden menu\n"
        "expect view menu 1\n"
        "bogus 1 2\n"
        "wait -5\n"
        "tapat 1\n"
        "solve\n"
        "ad loaded banner\n"
        "prompt later\n"
        "\n"
        "wait 10\n");
    EXPECT_EQ(code, 1);
    // `solve`, `ad` and `prompt` are known commands that have no handler in this run, hence `not
    // available` where `bogus` gives `unknown command`.
    std::vector<std::string> expected = {
        "FAIL\t5\texpect view toggle 3: toggle shows view 2",
        "FAIL\t6\texpect visible nothing: no object matches nothing",
        "FAIL\t7\texpect hidden menu: menu is visible",
        "FAIL\t8\texpect view menu 1: menu is not a clip",
        "FAIL\t9\tbogus 1 2: unknown command",
        "FAIL\t10\twait -5: usage: wait MS",
        "FAIL\t11\ttapat 1: usage: tapat X Y",
        "FAIL\t12\tsolve: not available",
        "FAIL\t13\tad loaded banner: not available",
        "FAIL\t14\tprompt later: not available",
    };
    EXPECT_EQ(run.fails(), expected);

    ScriptRun clean(menuAndPanel);
    EXPECT_EQ(clean.script("expect visible btnPlay\nquit\nbogus\n"), 0) << "nothing runs after quit";
    EXPECT_TRUE(clean.fails().empty());
}

// Steps that would run for ever are refused at once (a `wait 1e12` once never ended).
TEST(Driver, WaitsAndGesturesBeyondTheirBoundsFail) {
    ScriptRun run(menuAndPanel);
    // The refused values sit just past the limits: a day is 24 x 3600 x 1000 = 86400000 ms, and
    // the step counts are one over a million. The last drag is within bounds and must add no
    // failure.
    EXPECT_EQ(run.script("wait 1e12\n"
                         "wait 86400001\n"
                         "drag 0 0 10 10 1000001\n"
                         "pinch 100 100 2 1000001\n"
                         "drag 0 0 10 10 3\n"),
              1);
    const std::vector<std::string> expected = {
        "FAIL\t1\twait 1e12: at most a day (86400000 ms) at a time",
        "FAIL\t2\twait 86400001: at most a day (86400000 ms) at a time",
        "FAIL\t3\tdrag 0 0 10 10 1000001: at most 1000000 steps",
        "FAIL\t4\tpinch 100 100 2 1000001: at most 1000000 steps",
    };
    EXPECT_EQ(run.fails(), expected);
}

TEST(Driver, HandlersServeAppCommands) {
    std::vector<std::string> seen;
    ScriptRun run([&](Platform& p, TestApp&) {
        // Handlers can come from the app, through the platform's script commands, or from outside
        // through the driver, as `solve` does below; the script reaches both alike. The arguments
        // leave out the command word, so `ad reward` arrives as just `reward`.
        p.scriptCommands().setHandler("ad", [&](const std::vector<std::string>& args, ScriptHost& host) {
            seen.push_back("ad " + (args.empty() ? std::string() : args[0]));
            host.pass(100);  // a handler may let time pass
            return args.empty() ? ScriptResult::fail("usage: ad WHAT") : ScriptResult::ok();
        });
    });
    run.driver->setHandler("solve", [&](const std::vector<std::string>&, ScriptHost&) {
        seen.push_back("solve");
        return ScriptResult::ok();
    });
    EXPECT_EQ(run.script("ad reward\nsolve\nad\nprompt rate\n"), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"ad reward", "solve", "ad "}));
    EXPECT_EQ(run.fails(), (std::vector<std::string>{"FAIL\t3\tad: usage: ad WHAT", "FAIL\t4\tprompt rate: not available"}));
    // Two `ad` calls pass 100 ms each, the failing one included, and `solve` passes none.
    EXPECT_NEAR(run.backend->now(), 200, 1e-9);
}

TEST(Driver, TapHitsTheOnScreenPartAndFailsWhenNoneIsOnScreen) {
    std::vector<Point> taps;
    ScriptRun run([&](Platform& p, TestApp&) {
        Stage& s = p.stage();
        Container& edge = box(s, "edge", -40, 100, 50, 50);  // 10 px of it on screen
        edge.addEventListener(PointerEvents::Tap, [&](Event& e) { taps.push_back(e.stagePoint); });
        // Starts at x 500 on a stage 400 wide, so it is visible by its flags but wholly off
        // screen.
        box(s, "gone", 500, 100, 50, 50);
        Container& hidden = box(s, "ghost", 0, 0, 50, 50);
        hidden.setVisible(false);
        // Clipped away by its holder's view port.
        Container& port = box(s, "port", 0, 300, 100, 100);
        port.setClipRect(Rect{0, 0, 100, 100});
        // Lies at y 450 to 500 on a stage 600 high, so only the port's clip hides it.
        box(port, "below", 0, 150, 50, 50);
    });
    EXPECT_EQ(run.script("tap edge\ntap gone\ntap ghost\ntap below\ntap none\n"), 1);
    ASSERT_EQ(taps.size(), 1u);
    // The box spans x -40 to 10, which leaves 0 to 10 on screen; the tap lands in the middle of
    // that part, at x 5, and halfway down y 100 to 150, at 125.
    EXPECT_NEAR(taps[0].x, 5, 1e-9);
    EXPECT_NEAR(taps[0].y, 125, 1e-9);
    EXPECT_EQ(run.fails(), (std::vector<std::string>{"FAIL\t2\ttap gone: no part of gone is on screen",
                                                     "FAIL\t3\ttap ghost: ghost is hidden",
                                                     "FAIL\t4\ttap below: no part of below is on screen",
                                                     "FAIL\t5\ttap none: no object matches none"}));
}

TEST(Driver, InputCommandsTakeNoTimeButGesturesTakeAFramePerStep) {
    std::vector<std::string> events;
    ScriptRun run([&](Platform& p, TestApp&) {
        Stage& s = p.stage();
        // `type` is captured by value because the loop variable is gone by the time events arrive.
        for (const char* type : {PointerEvents::Press, PointerEvents::Move, PointerEvents::Release, PointerEvents::Tap})
            s.addEventListener(type, [&events, type](Event& e) {
                events.push_back(std::string(type) + " " + std::to_string(int(e.stagePoint.x)) + "," +
                                 std::to_string(int(e.stagePoint.y)));
            });
    });
    run.script("press 10 20\nmove 30 40\nrelease 30 40\ntapat 5 5\n");
    EXPECT_EQ(run.backend->now(), 0);
    // A tap follows the release even though the pointer moved from 10,20 to 30,40: the stage
    // itself does not cancel taps for movement.
    EXPECT_EQ(events, (std::vector<std::string>{"pointerDown 10,20", "pointerMove 30,40", "pointerUp 30,40",
                                                "tap 30,40", "pointerDown 5,5", "pointerUp 5,5", "tap 5,5"}));
    events.clear();
    run.script("drag 0 0 100 200 4\n");
    // Four steps of 25,50 take five frames, about 83.3 ms.
    EXPECT_NEAR(run.backend->now(), 5 * 1000.0 / 60, 1e-6);
    EXPECT_EQ(events, (std::vector<std::string>{"pointerDown 0,0", "pointerMove 25,50", "pointerMove 50,100",
                                                "pointerMove 75,150", "pointerMove 100,200", "pointerUp 100,200",
                                                "tap 100,200"}));
}

TEST(Driver, PinchReachesGesturesAndTouchPointRecognisers) {
    // The same commands must give the same result whether the input layer sends finished pinch
    // events or raw touch points that a recogniser turns into pinches.
    for (TouchMode mode : {TouchMode::Gesture, TouchMode::TouchPoint}) {
        // Each change carries a factor relative to the one before, so the factors are multiplied:
        // 2.5 for the first pinch times 0.5 for the second makes 1.25, whatever the number of
        // steps.
        double product = 1;
        int begins = 0, ends = 0;
        Point centre;
        ScriptRun run([&](Platform& p, TestApp& app) {
            p.input().setTouchMode(mode);
            if (mode == TouchMode::Gesture) {
                p.stage().addEventListener(PointerEvents::Pinch, [&](Event& e) {
                    begins += e.phase == Event::Phase::Begin;
                    ends += e.phase == Event::Phase::End;
                    if (e.phase == Event::Phase::Change) product *= e.scaleX;
                    centre = e.stagePoint;
                });
            } else {
                auto recognizer = std::make_shared<PinchRecognizer>();
                recognizer->onPinch = [&](const PinchRecognizer::Update& u) {
                    begins += u.phase == Event::Phase::Begin;
                    ends += u.phase == Event::Phase::End;
                    if (u.phase == Event::Phase::Change) product *= u.scale;
                    centre = u.centre;
                };
                recognizer->attach(p.input());
                // The app keeps the recogniser alive; the local pointer ends with the build
                // function, before any script runs.
                app.keep.push_back(recognizer);
            }
        });
        EXPECT_EQ(run.script("pinch 200 300 2.5\npinch 200 300 0.5 3\n"), 0);
        EXPECT_NEAR(product, 2.5 * 0.5, 1e-9) << int(mode);
        EXPECT_EQ(begins, 2);
        EXPECT_EQ(ends, 2);
        EXPECT_NEAR(centre.x, 200, 1e-9);
        EXPECT_NEAR(centre.y, 300, 1e-9);
    }
}

TEST(Driver, RevealSwipesTheScrollViewUntilTheObjectIsWhollyOnScreen) {
    // Valid only while the first app lives, so the script below must not restart.
    ScrollController* scroller = nullptr;  // owned by the app
    int taps = 0;
    ScriptRun run([&](Platform& p, TestApp& app) {
        Stage& s = p.stage();
        auto& holder = box(s, "holder", 0, 100, 400, 300);
        auto& content = holder.add<Container>();
        content.setName("list");
        for (int i = 0; i < 20; ++i) {
            // Items are 100 high and 120 apart, so item15 starts at stage y 100 + 15 x 120 = 1900,
            // far below the port's lower edge at 400.
            auto& item = box(content, "item" + std::to_string(i), 20, i * 120, 360, 100);
            item.addEventListener(PointerEvents::Tap, [&](Event&) { ++taps; });
        }
        auto owned = std::make_shared<ScrollController>(p.input(), p.scheduler(), ScrollAxis::Vertical);
        owned->attach(content, holder, Rect{0, 0, 400, 300});
        scroller = owned.get();
        app.keep.push_back(owned);
    });
    // The second `reveal item2` finds the item already in place and must still succeed.
    EXPECT_EQ(run.script("tap item15\nreveal item15\nexpect visible item15\nreveal item2\nreveal item2\n"), 1);
    // item15 started wholly below the port, so the tap failed; reveal brought it in.
    EXPECT_EQ(run.fails(), (std::vector<std::string>{"FAIL\t1\ttap item15: no part of item15 is on screen"}));
    // The port in stage coordinates: the holder sits at y 100, while the rectangle given to the
    // scroll view counts from the holder's origin.
    Rect port{0, 100, 400, 300};
    auto* item2 = run.stage().findDescendant("item2");
    Rect b = item2->getBounds(nullptr);
    // Half a pixel of slack allows for where the scrolling comes to rest.
    EXPECT_GE(b.y, port.y - 0.5);
    EXPECT_LE(b.bottom(), port.bottom() + 0.5);
    EXPECT_EQ(taps, 0) << "swipes are not taps";
    EXPECT_FALSE(scroller->isMoving()) << "reveal lets the view come to rest";
    EXPECT_GT(run.backend->now(), 0);
}

// A sheet of two columns with a gap between them, over a backdrop that takes touches of its
// own (a chooser over its activity's background): reveal presses where the sheet is, and a
// move shorter than the scroll view's drag threshold still moves it.
TEST(Driver, RevealTakesHoldOfTheSheetBesideItsGapsAndMakesShortMoves) {
    ScriptRun run([&](Platform& p, TestApp& app) {
        Stage& s = p.stage();
        box(s, "backdrop", 0, 0, 400, 600);
        // A plain container without a shape of its own, unlike `box`, so a press in a gap of the
        // sheet falls through to the backdrop.
        auto& holder = s.add<Container>();
        holder.setName("holder");
        holder.setPosition(0, 100);
        auto& content = holder.add<Container>();
        content.setName("sheet");
        // The columns cover x 20 to 180 and 220 to 380, which puts the middle of the port, x 200,
        // in the gap. Rows are 101 apart, so left2 ends at 2 x 101 + 100 = 302 in a port 300 high.
        for (int i = 0; i < 12; ++i)
            box(content, (i % 2 ? "right" : "left") + std::to_string(i / 2), i % 2 ? 220 : 20, (i / 2) * 101, 160, 100);
        auto owned = std::make_shared<ScrollController>(p.input(), p.scheduler(), ScrollAxis::Vertical);
        owned->attach(content, holder, Rect{0, 0, 400, 300});
        app.keep.push_back(owned);
    });
    // left2's bottom is 2 px below the port: a 6 px move. right5 is far below.
    EXPECT_EQ(run.script("reveal left2\nexpect visible left2\nreveal right5\n"), 0);
    EXPECT_EQ(run.fails(), std::vector<std::string>{});
    Rect port{0, 100, 400, 300};
    // left2 is checked inside the script instead, because bringing right5 up from its bottom at
    // 605 moves the sheet by at least 305 and carries left2 out of the port.
    for (const char* name : {"right5"}) {
        Rect b = run.stage().findDescendant(name)->getBounds(nullptr);
        EXPECT_GE(b.y, port.y - 0.5) << name;
        EXPECT_LE(b.bottom(), port.bottom() + 0.5) << name;
    }
}

TEST(Driver, StoreDumpAndRestartOnTheSameStorage) {
    ScriptRun run([](Platform& p, TestApp& app) {
        auto& store = p.stores().open("Settings");
        // Runs at each app start, so the stored count shows that storage outlives a restart: 1 at
        // first, 2 after it.
        double starts = store.getNumber("starts", 0) + 1;
        store.set("starts", starts);
        // The quote inside the value checks that `store` prints strings as JSON, with the quote
        // escaped.
        store.set("name", std::string("a\"b"));
        menuAndPanel(p, app);
    });
    std::string dumpFile = (run.dir.path() / "tree.json").string();
    EXPECT_EQ(run.script("store Settings starts\nstore Settings missing\nrestart\nstore Settings starts\n"
                         "store Settings name\ndump\ndump " +
                         dumpFile + "\n"),
              0);
    std::vector<std::string> stores;
    std::string dumpLine;
    // The dump to a file must print no `dump` line of its own, or it would replace the one kept
    // here.
    for (const auto& l : run.lines.lines()) {
        if (l.rfind("store\t", 0) == 0) stores.push_back(l);
        if (l.rfind("dump\t", 0) == 0) dumpLine = l.substr(5);
    }
    EXPECT_EQ(stores, (std::vector<std::string>{"store\tSettings\tstarts\t1", "store\tSettings\tmissing\tnull",
                                                "store\tSettings\tstarts\t2", "store\tSettings\tname\t\"a\\\"b\""}));
    // The restart ended the first app, and the second is still running.
    EXPECT_EQ(run.record.made, 2);
    EXPECT_EQ(run.record.exits, 1);

    // The dump: the stage first, every object with its fields, clips with their view.
    EXPECT_EQ(dumpLine.rfind("{\"name\":\"stage\",\"symbol\":null,\"view\":null,\"visible\":true,\"alpha\":1,"
                             "\"bounds\":{\"x\":0,\"y\":0,",
                             0),
              0u)
        << dumpLine;
    // Bounds are in stage coordinates: the button's 200,10 inside a panel at 0,200 gives 200,210.
    EXPECT_NE(dumpLine.find("{\"name\":\"btnPlay\",\"symbol\":null,\"view\":null,\"visible\":true,\"alpha\":1,"
                            "\"bounds\":{\"x\":200,\"y\":210,\"width\":50,\"height\":50},\"children\":[{"),
              std::string::npos);
    EXPECT_NE(dumpLine.find("\"name\":\"toggle\",\"symbol\":null,\"view\":2"), std::string::npos);
    // Counts brackets to show that the JSON is balanced and never closes more than it opened. This
    // works because no name in the tree contains a bracket.
    int depth = 0, minDepth = 0;
    for (char c : dumpLine) {
        depth += (c == '{' || c == '[') - (c == '}' || c == ']');
        minDepth = std::min(minDepth, depth);
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(minDepth, 0);
    std::ifstream file(dumpFile);
    std::string fromFile;
    std::getline(file, fromFile);
    EXPECT_EQ(fromFile, dumpLine);
}

TEST(Driver, ShotWritesTheScreenAsPng) {
    ScriptRun run(menuAndPanel);
    std::string file = (run.dir.path() / "screen.png").string();
    EXPECT_EQ(run.script("shot " + file + "\nshot /nonexistent/dir/screen.png\n"), 1);
    EXPECT_EQ(run.fails(), (std::vector<std::string>{"FAIL\t2\tshot /nonexistent/dir/screen.png: cannot write "
                                                     "/nonexistent/dir/screen.png"}));
    Image image = Image::readPng(file);
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image.width(), 400);
    EXPECT_EQ(image.height(), 600);
    // The middle of the button, which covers x 200 to 250 and y 210 to 260; the value is the fill
    // colour of `box` behind a full alpha byte.
    EXPECT_EQ(image.pixel(225, 235), 0xFF3377FFu) << "the panel's button";
    // Nothing in the tree reaches this corner, so the background shows.
    EXPECT_EQ(image.pixel(395, 595), 0xFFFFFFFFu) << "the white stage";
}

TEST(Driver, AfterTheAppQuitsOnlyStorageAndRestartWork) {
    ScriptRun run([](Platform& p, TestApp& app) {
        box(p.stage(), "btn", 0, 0, 50, 50);
        // The listener is added again for the app made by `restart`, which is why the last tap can
        // quit that one too.
        p.stage().addEventListener(PointerEvents::Tap, [&p](Event&) { p.requestQuit(); });
    });
    // The first tap ends the app. The next tap and the back key then fail, `wait` and `store`
    // still work without an app, and `restart` makes a new one for the last tap to end.
    EXPECT_EQ(run.script("tap btn\ntap btn\nkey back\nwait 100\nstore S k\nrestart\ntap btn\n"), 1);
    EXPECT_EQ(run.fails(), (std::vector<std::string>{"FAIL\t2\ttap btn: the app has exited",
                                                     "FAIL\t3\tkey back: the app has exited"}));
    EXPECT_EQ(run.record.made, 2);
    EXPECT_EQ(run.record.exits, 2) << "each app said goodbye once";
    EXPECT_FALSE(run.backend->appRunning());
}

TEST(Driver, LifecycleCommandsReachTheApp) {
    ScriptRun run;
    // Takes effect although the app already exists, because the app reads the shared record when
    // the key arrives.
    run.record.takeBack = false;
    EXPECT_EQ(run.script("key back\ndeactivate\ndeactivate\nactivate\nactivate\nkey home\n"), 1);
    // A second deactivate or activate in a row does not reach the app and is no failure. Neither
    // is a back key the app declines, and no exit follows it.
    EXPECT_EQ(run.record.events, (std::vector<std::string>{"back", "deactivate", "activate"}));
    EXPECT_EQ(run.fails(), (std::vector<std::string>{"FAIL\t6\tkey home: usage: key back"}));
}

TEST(Driver, ScriptWords) {
    // Everything from the `#` on is dropped, and runs of blanks leave no empty words.
    EXPECT_EQ(scriptWords("  tap  a/b   # c d"), (std::vector<std::string>{"tap", "a/b"}));
    EXPECT_TRUE(scriptWords("# only").empty());
    EXPECT_TRUE(scriptWords("   \t ").empty());
}

}  // namespace
}  // namespace pintalo
