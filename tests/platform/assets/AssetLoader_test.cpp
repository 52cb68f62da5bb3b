/*
 * Exercises the package loader against real files in a temporary directory, with a queue the tests
 * drain by hand. A load returns before its callback runs; draining the queue delivers the package,
 * or null on failure, and by then a good package's symbols are in the shared library. Unloading
 * takes those symbols out again, whether or not the package is kept for a later load. The
 * background cases read on another thread, and delete the source file to tell a package already in
 * memory from one read anew.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/assets/AssetLoader.h"
#include "platform/assets/Package.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/log/Log.h"
#include "platform/queue/MainQueue.h"

namespace pintalo {
namespace {

namespace fs = std::filesystem;

// Each test declares its loader as a local, so the loader is destroyed before the queue and
// library it was given, and before TearDown deletes the directory.
class AssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pintalo-assets-XXXXXX").string();
        // mkdtemp writes the generated name over the X's in place, so the buffer must be mutable
        // and dir_ is taken from it only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "install");
        fs::copy_file(fs::path(PINTALO_TEST_DATA) / "packages" / "Sample.svg", dir_ / "install" / "Sample.svg");
        // The g element is never closed, so the file opens but is not well-formed XML.
        std::ofstream(dir_ / "install" / "Bad.svg") << "<svg><g></svg>";
        // Exists one level above the install directory, so a load of ../outside.svg that fails was
        // refused for its name and not because the file is missing.
        std::ofstream(dir_ / "outside.svg") << "<svg/>";
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    MainQueue queue_;
    SymbolLibrary library_;
};

TEST_F(AssetLoaderTest, CompletesOnALaterStepAndRegistersTheSymbols) {
    log::CaptureForTest capture;
    AssetLoader loader(dir_ / "install", queue_, library_);
    std::shared_ptr<Package> got;
    int calls = 0;
    loader.load("Sample.svg", [&](std::shared_ptr<Package> p) {
        ++calls;
        got = std::move(p);
    });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(library_.has("btnMusic"));
    // drain returns how many steps it ran: one load queues exactly one.
    EXPECT_EQ(queue_.drain(), 1);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name(), "Sample");
    EXPECT_EQ(got->createRoot()->name(), "Sample");
    EXPECT_TRUE(library_.has("btnMusic"));
    EXPECT_TRUE(capture.lines().empty());

    loader.unload(*got);
    // The test still holds the package here, so the symbols leave because of unload, not because
    // the object died.
    EXPECT_FALSE(library_.has("btnMusic"));
    EXPECT_FALSE(got->loaded());
}

TEST_F(AssetLoaderTest, APackageKeptAtItsUnloadingIsTakenBackByTheNextLoadOfItsFile) {
    AssetLoader loader(dir_ / "install", queue_, library_);
    auto loadSample = [&] {
        std::shared_ptr<Package> got;
        loader.load("Sample.svg", [&](std::shared_ptr<Package> p) { got = std::move(p); });
        queue_.drain();
        return got;
    };
    auto first = loadSample();
    ASSERT_TRUE(first);
    loader.unload(*first, AssetLoader::Keep::ForReload);
    EXPECT_FALSE(first->loaded());
    EXPECT_FALSE(library_.has("btnMusic"));

    // Taken back on a later step, as a read would be, loaded and registered again.
    std::shared_ptr<Package> again;
    loader.load("Sample.svg", [&](std::shared_ptr<Package> p) { again = std::move(p); });
    EXPECT_FALSE(again);
    queue_.drain();
    // Pointer equality: the very object that was unloaded comes back, not an equal copy.
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->loaded());
    EXPECT_TRUE(library_.has("btnMusic"));

    // Taken back once only; a package unloaded without keeping is read afresh.
    auto other = loadSample();
    // first is still held, so its address cannot be reused and a different pointer proves a
    // different object.
    EXPECT_NE(other, first);
    loader.unload(*other);
    // Unloaded this time without Keep::ForReload, so neither package may come back from the next
    // load.
    loader.unload(*first);
    auto fresh = loadSample();
    EXPECT_NE(fresh, first);
    EXPECT_NE(fresh, other);
}

TEST_F(AssetLoaderTest, FailuresCompleteWithNullAfterOneLogLine) {
    AssetLoader loader(dir_ / "install", queue_, library_);
    struct Case {
        const char* file;
        const char* logged;
    };
    const Case cases[] = {
        {"Missing.svg", "package Missing: cannot open"},
        {"Bad.svg", "package Bad: not a readable SVG document"},
        {"../outside.svg", "refused package file name '../outside.svg'"},
        {"/etc/passwd", "refused package file name"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the two counts below together mean one line in all, and
        // that line holds the expected text.
        log::CaptureForTest capture;
        int calls = 0;
        loader.load(c.file, [&](std::shared_ptr<Package> p) {
            ++calls;
            EXPECT_EQ(p, nullptr) << c.file;
        });
        EXPECT_EQ(calls, 0) << c.file;
        queue_.drain();
        EXPECT_EQ(calls, 1) << c.file;
        EXPECT_EQ(capture.lines().size(), 1u) << c.file;
        EXPECT_EQ(capture.count(c.logged), 1) << c.file;
    }
}

TEST_F(AssetLoaderTest, APendingLoadDiesWithItsLoader) {
    int calls = 0;
    {
        // The inner scope ends the loader while its step is still queued; the queue outlives it
        // and must then run no callback and register nothing.
        AssetLoader loader(dir_ / "install", queue_, library_);
        loader.load("Sample.svg", [&](std::shared_ptr<Package>) { ++calls; });
    }
    queue_.drain();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(library_.has("btnMusic"));
}

// Packages read on the reading thread: ahead of their load, or for it.
class BackgroundLoaderTest : public AssetLoaderTest {
protected:
    // Drains the queue until `done` holds (the reading thread's notices come through it).
    template <typename Done>
    bool drainUntil(Done done) {
        // Gives up after five seconds, so a notice that never comes fails the test instead of
        // hanging it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            queue_.drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked again after the loop, so a condition met by the last drain before the deadline
        // still counts.
        return done();
    }
};

TEST_F(BackgroundLoaderTest, APackageReadAheadIsHandedOverWithoutReadingItsFileAgain) {
    AssetLoader loader(dir_ / "install", queue_, library_);
    loader.readInBackground({}, AssetLoader::Completion::WhenRead);
    loader.prefetch({"Sample.svg", "../outside.svg"});
    // Read once the reading thread's notice has come; the file is gone from then on.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    queue_.drain();
    // With the file gone, the load below can succeed only from what was read ahead.
    fs::remove(dir_ / "install" / "Sample.svg");
    std::shared_ptr<Package> got;
    loader.load("Sample.svg", [&](std::shared_ptr<Package> p) { got = std::move(p); });
    ASSERT_TRUE(drainUntil([&] { return got != nullptr; }));
    EXPECT_EQ(got->name(), "Sample");
    EXPECT_TRUE(library_.has("btnMusic"));

    // Handed over once: the next load reads the file, which is gone now.
    log::CaptureForTest capture;
    // A null package looks the same as no answer yet, so completion is tracked by its own flag.
    bool called = false;
    loader.load("Sample.svg", [&](std::shared_ptr<Package> p) {
        called = true;
        EXPECT_EQ(p, nullptr);
    });
    ASSERT_TRUE(drainUntil([&] { return called; }));
    EXPECT_EQ(capture.count("cannot open"), 1);
}

TEST_F(BackgroundLoaderTest, LoadsCompleteWhenReadOrOnTheNextStepInEachMode) {
    for (auto mode : {AssetLoader::Completion::WhenRead, AssetLoader::Completion::NextStep}) {
        // A library for each mode, so btnMusic registered in the first round cannot satisfy the
        // check in the second.
        SymbolLibrary library;
        AssetLoader loader(dir_ / "install", queue_, library);
        loader.readInBackground({}, mode);
        std::shared_ptr<Package> good;
        int calls = 0;
        loader.load("Sample.svg", [&](std::shared_ptr<Package> p) {
            ++calls;
            good = std::move(p);
        });
        loader.load("Missing.svg", [&](std::shared_ptr<Package> p) {
            ++calls;
            EXPECT_EQ(p, nullptr);
        });
        EXPECT_EQ(calls, 0);
        if (mode == AssetLoader::Completion::NextStep) {
            queue_.drain();  // the steps wait for the reading: the same steps every run
            // One drain has to finish both loads, the good one and the missing one, with no
            // polling.
            EXPECT_EQ(calls, 2);
        } else {
            ASSERT_TRUE(drainUntil([&] { return calls == 2; }));
        }
        ASSERT_TRUE(good);
        EXPECT_TRUE(library.has("btnMusic"));
        loader.unload(*good);
    }
}

TEST_F(BackgroundLoaderTest, PackagesReadAheadAndNotLoadedAreLetGo) {
    AssetLoader loader(dir_ / "install", queue_, library_);
    loader.readInBackground({}, AssetLoader::Completion::WhenRead);
    loader.prefetch({"Sample.svg"});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    queue_.drain();
    // Without this call the load below would be handed the package read ahead and give a non-null
    // result, as in the first background test.
    loader.dropPrefetched();
    // Let go of: the load reads the file, which is gone now.
    fs::remove(dir_ / "install" / "Sample.svg");
    bool called = false;
    loader.load("Sample.svg", [&](std::shared_ptr<Package> p) {
        called = true;
        EXPECT_EQ(p, nullptr);
    });
    ASSERT_TRUE(drainUntil([&] { return called; }));
}

}  // namespace
}  // namespace pintalo
