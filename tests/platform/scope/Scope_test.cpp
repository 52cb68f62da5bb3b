#include "platform/scope/Scope.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Scheduler.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/display/Container.h"
#include "platform/log/Log.h"
#include "platform/queue/MainQueue.h"
#include "support/FrameTempDir.h"

namespace pintalo {
namespace {

namespace fs = std::filesystem;

// A clock, tweens, a tree to listen on, and files and packages to read, all driven by hand.
class ScopeTest : public ::testing::Test {
public:
    ScopeTest() {
        fs::create_directories(dir.path() / "install");
        fs::create_directories(dir.path() / "storage");
        std::ofstream(dir.path() / "install" / "note.txt") << "hello";
        fs::copy_file(fs::path(PINTALO_TEST_DATA) / "packages" / "Sample.svg", dir.path() / "install" / "Sample.svg");
    }

    // Lets 100 ms pass in frames and delivers what the main queue holds.
    void pass() {
        for (int i = 0; i < 10; ++i) scheduler.advanceTo(scheduler.now() + 10);
        queue.drain();
    }

    testing::FrameTempDir dir;
    MainQueue queue;
    Scheduler scheduler;
    Tweens tweens{scheduler};
    SymbolLibrary library;
    Files files{dir.path() / "install", dir.path() / "storage", queue};
    AssetLoader loader{dir.path() / "install", queue, library};
    Container root;
    Container& target = root.add<Container>();
};

// The five kinds of things a scope holds: how to start one through a scope, and how to make
// its callback arrive.
struct Kind {
    const char* name;
    std::function<ScopeHandle(ScopeTest&, Scope&, int& calls)> start;
    std::function<void(ScopeTest&)> arrive;
};

class ScopeKinds : public ScopeTest, public ::testing::WithParamInterface<int> {};

const Kind& kind(int i) {
    static const std::vector<Kind> kinds = {
        {"listener",
         [](ScopeTest& t, Scope& s, int& calls) { return s.listen(t.target, "poke", [&calls](Event&) { ++calls; }); },
         [](ScopeTest& t) { t.target.dispatchEvent("poke"); }},
        {"timer", [](ScopeTest&, Scope& s, int& calls) { return s.after(50, [&calls] { ++calls; }); },
         [](ScopeTest& t) { t.pass(); }},
        {"tick", [](ScopeTest&, Scope& s, int& calls) { return s.every([&calls](double) { ++calls; }); },
         [](ScopeTest& t) { t.pass(); }},
        {"tween",
         [](ScopeTest& t, Scope& s, int& calls) {
             return s.tween(t.target, 50, {.x = 10}, Ease::Linear, [&calls] { ++calls; });
         },
         [](ScopeTest& t) { t.pass(); }},
        {"file read",
         [](ScopeTest& t, Scope& s, int& calls) {
             return s.read(t.files, Root::Install, "note.txt", [&calls](ReadResult r) { calls += r.ok ? 1 : 100; });
         },
         [](ScopeTest& t) { t.pass(); }},
        {"package read",
         [](ScopeTest& t, Scope& s, int& calls) {
             return s.read(t.loader, "Sample.svg",
                           [&calls](std::shared_ptr<Package> p) { calls += p ? 1 : 100; });
         },
         [](ScopeTest& t) { t.pass(); }},
    };
    return kinds.at(static_cast<std::size_t>(i));
}

TEST_P(ScopeKinds, RunsWhileHeldAndNeverAfterClearOrDrop) {
    const Kind& k = kind(GetParam());
    SCOPED_TRACE(k.name);

    // Held: the callback comes.
    {
        Scope scope(scheduler, tweens);
        int calls = 0;
        auto handle = k.start(*this, scope, calls);
        EXPECT_TRUE(handle.pending());
        k.arrive(*this);
        EXPECT_GE(calls, 1);
    }
    // Cleared before it arrives: nothing, and the scope works again at once.
    {
        Scope scope(scheduler, tweens);
        int calls = 0;
        auto handle = k.start(*this, scope, calls);
        scope.clear();
        EXPECT_FALSE(handle.pending());
        EXPECT_EQ(scope.held(), 0u);
        k.arrive(*this);
        EXPECT_EQ(calls, 0);
        int again = 0;
        k.start(*this, scope, again);
        k.arrive(*this);
        EXPECT_GE(again, 1);
    }
    // Dropped before it arrives (a read is already on the main queue by then): nothing.
    {
        int calls = 0;
        ScopeHandle handle;
        {
            Scope scope(scheduler, tweens);
            handle = k.start(*this, scope, calls);
        }
        EXPECT_FALSE(handle.pending());
        handle.cancel();  // harmless once the scope is gone
        k.arrive(*this);
        EXPECT_EQ(calls, 0);
    }
    // Cancelled alone: only that one is gone.
    {
        Scope scope(scheduler, tweens);
        int cancelled = 0, kept = 0;
        auto handle = k.start(*this, scope, cancelled);
        k.start(*this, scope, kept);
        handle.cancel();
        EXPECT_FALSE(handle.pending());
        k.arrive(*this);
        EXPECT_EQ(cancelled, 0);
        EXPECT_GE(kept, 1);
    }
    EXPECT_FALSE(root.hasEventListener("poke"));
    EXPECT_FALSE(scheduler.hasFrameTicks());
    EXPECT_FALSE(tweens.active());
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ScopeKinds, ::testing::Range(0, 6),
                         [](const auto& info) {
                             std::string name = kind(info.param).name;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(ScopeTest, ClearingFromInsideACallbackStopsTheRestOfTheScope) {
    // Two timers due together, two listeners of one event, a tick and a tween in the same
    // frame: whichever runs first clears the scope, and nothing else of it runs.
    Scope scope(scheduler, tweens);
    std::vector<std::string> ran;
    scope.after(20, [&] {
        ran.push_back("first timer");
        scope.clear();
        ran.push_back("rest of the first timer");
    });
    scope.after(20, [&] { ran.push_back("second timer"); });
    scope.every([&](double) { ran.push_back("tick"); });
    scope.tween(target, 20, {.x = 1}, Ease::Linear, [&] { ran.push_back("tween"); });
    scheduler.advanceTo(20);
    EXPECT_EQ(ran, (std::vector<std::string>{"first timer", "rest of the first timer"}));
    EXPECT_FALSE(scheduler.hasFrameTicks());

    ran.clear();
    scope.listen(target, "poke", [&](Event&) {
        ran.push_back("first listener");
        scope.clear();
    });
    scope.listen(target, "poke", [&](Event&) { ran.push_back("second listener"); });
    target.dispatchEvent("poke");
    target.dispatchEvent("poke");
    EXPECT_EQ(ran, (std::vector<std::string>{"first listener"}));
}

TEST_F(ScopeTest, DroppingTheScopeFromInsideItsOwnCallback) {
    // The owner goes away in the middle of one of its callbacks (Back pressed in a handler).
    auto scope = std::make_unique<Scope>(scheduler, tweens);
    std::vector<std::string> ran;
    auto tail = std::make_shared<int>(7);
    scope->listen(target, "poke", [&, tail](Event&) {
        scope.reset();
        ran.push_back("after the drop " + std::to_string(*tail));  // the callback's captures live on
    });
    scope->listen(target, "poke", [&](Event&) { ran.push_back("second"); });
    scope->after(0, [&] { ran.push_back("timer"); });
    target.dispatchEvent("poke");
    pass();
    EXPECT_EQ(ran, (std::vector<std::string>{"after the drop 7"}));
    EXPECT_FALSE(target.hasEventListener("poke"));

    scope = std::make_unique<Scope>(scheduler, tweens);
    scope->after(10, [&] {
        scope.reset();
        ran.push_back("timer dropped it");
    });
    scope->after(10, [&] { ran.push_back("never"); });
    pass();
    EXPECT_EQ(ran.back(), "timer dropped it");
}

TEST_F(ScopeTest, GuardedCallsStopAtClearAndNewGuardsWork) {
    Scope scope(scheduler, tweens);
    int calls = 0;
    auto early = scope.guard([&](int n) { calls += n; });
    auto answer = scope.guard([] { return 42; });
    early(1);
    EXPECT_EQ(answer(), 42);
    scope.clear();
    early(10);
    EXPECT_EQ(answer(), 0);  // a default value once cut off
    auto late = scope.guard([&](int n) { calls += n; });
    late(100);
    EXPECT_EQ(calls, 101);

    std::function<void()> kept;
    {
        Scope gone(scheduler, tweens);
        kept = gone.guard([&] { ++calls; });
    }
    kept();
    EXPECT_EQ(calls, 101);

    // A late result nobody waits for goes to the fallback, to be let go.
    std::vector<int> used, letGo;
    auto late2 = scope.guard([&](int n) { used.push_back(n); }, [&](int n) { letGo.push_back(n); });
    late2(1);
    scope.clear();
    late2(2);
    EXPECT_EQ(used, std::vector<int>{1});
    EXPECT_EQ(letGo, std::vector<int>{2});
}

TEST_F(ScopeTest, NestedScopesClearWithTheirParentAndNotTheOtherWay) {
    auto life = std::make_unique<Scope>(scheduler, tweens);
    Scope opening(*life);
    std::vector<std::string> ran;

    opening.after(10, [&] { ran.push_back("opening timer"); });
    life->after(10, [&] { ran.push_back("life timer"); });
    EXPECT_EQ(life->held(), 2u);  // its child's too
    EXPECT_EQ(opening.held(), 1u);
    auto openingGuard = opening.guard([&] { ran.push_back("opening guard"); });
    opening.clear();  // a board left: the life goes on
    openingGuard();
    pass();
    EXPECT_EQ(ran, (std::vector<std::string>{"life timer"}));

    ran.clear();
    opening.listen(target, "poke", [&](Event&) { ran.push_back("opening listener"); });
    {
        Scope grandchild(opening);
        grandchild.after(10, [&] { ran.push_back("grandchild"); });
        life->clear();  // teardown reaches every level
        pass();
        target.dispatchEvent("poke");
        EXPECT_TRUE(ran.empty());
        grandchild.after(10, [&] { ran.push_back("grandchild again"); });
    }
    {
        Scope shortLived(*life);  // a child dropped first leaves its parent alone
        shortLived.after(10, [&] { ran.push_back("short"); });
    }
    life->after(10, [&] { ran.push_back("life again"); });
    pass();
    EXPECT_EQ(ran, (std::vector<std::string>{"life again"}));

    ran.clear();
    opening.after(10, [&] { ran.push_back("opening after the parent"); });
    life.reset();  // dropping the parent clears the child, which stays usable
    pass();
    EXPECT_TRUE(ran.empty());
    opening.after(10, [&] { ran.push_back("still usable"); });
    pass();
    EXPECT_EQ(ran, (std::vector<std::string>{"still usable"}));
}

TEST_F(ScopeTest, ALongLivedScopeForgetsWhatEndedOnItsOwn) {
    // Tweens of destroyed targets and listeners of destroyed sources end without the scope;
    // it drops them now and then but never what is still live.
    Scope scope(scheduler, tweens);
    int live = 0;
    scope.listen(target, "poke", [&](Event&) { ++live; });
    for (int i = 0; i < 500; ++i) {
        auto child = std::make_unique<Container>();
        scope.tween(*child, 1000, {.x = 1});
        scope.listen(*child, "poke", [](Event&) {});
        scope.after(1, [&] { ++live; });
    }
    EXPECT_EQ(scope.held(), 501u);
    pass();
    target.dispatchEvent("poke");
    EXPECT_EQ(live, 501);
    EXPECT_EQ(scope.held(), 1u);
}

TEST_F(ScopeTest, AScopeWithoutAClockListensAndReadsButStartsNoTimer) {
    log::CaptureForTest capture;
    Scope scope;
    int calls = 0;
    scope.listen(target, "poke", [&](Event&) { ++calls; });
    scope.read(files, Root::Install, "note.txt", [&](ReadResult) { ++calls; });
    EXPECT_FALSE(scope.after(10, [&] { calls += 100; }).pending());
    EXPECT_FALSE(scope.every([&](double) { calls += 100; }).pending());
    EXPECT_FALSE(scope.tween(target, 10, {.x = 1}).pending());
    EXPECT_TRUE(capture.contains("asked of a scope without a clock"));
    target.dispatchEvent("poke");
    pass();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(scheduler.hasFrameTicks());
}

}  // namespace
}  // namespace pintalo
