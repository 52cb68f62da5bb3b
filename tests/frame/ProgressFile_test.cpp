#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "frame/ProgressFile.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/queue/MainQueue.h"
#include "support/Unprivileged.h"

namespace pintalo {
namespace {

namespace fs = std::filesystem;
using testing::Unprivileged;

class ProgressFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("pintalo-progress-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        files_ = std::make_unique<Files>(dir_, dir_, queue_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string fileText() {
        std::ifstream in(dir_ / "SavedData/DoodleArt_SaveState.xml", std::ios::binary);
        // A file that cannot be opened gives an empty string here, so a missing file shows up as a
        // failed comparison with the expected text.
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    void putFile(const std::string& text) {
        fs::create_directories(dir_ / "SavedData");
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before a test starts reading.
        std::ofstream(dir_ / "SavedData/DoodleArt_SaveState.xml", std::ios::binary) << text;
    }
    // Runs one read and returns once its completion has run on a later step.
    template <class F>
    void await(F read) {
        // The completion writes to this local by reference, so the drain has to happen before
        // await() returns.
        bool done = false;
        read([&] { done = true; });
        EXPECT_FALSE(done) << "completions come on a later step";
        queue_.drain();
        EXPECT_TRUE(done);
    }

    fs::path dir_;
    // Declared before files_, which is constructed with it, so the queue is destroyed after
    // files_.
    MainQueue queue_;
    std::unique_ptr<Files> files_;
};

TEST_F(ProgressFileTest, FirstStartCreatesZerosAndWritesTheExactLayout) {
    ProgressFile progress(*files_, "DoodleArt", 5);
    progress.createIfMissing();
    EXPECT_EQ(fileText(), "<dots>\n  <completed>0,0,0,0,0</completed>\n  <icons>0,0,0,0,0</icons>\n</dots>");

    await([&](auto done) { progress.readProgress(done); });
    progress.setProgress(1, 3);
    progress.write();
    ProgressFile again(*files_, "DoodleArt", 5);
    again.createIfMissing();  // exists: left alone
    await([&](auto done) { again.readProgress(done); });
    EXPECT_EQ(again.progressOf(1), 3);
    EXPECT_EQ(joinList(again.completedArr), "0,3,0,0,0");

    again.setProgress(0, 0);
    // The marks are read before one is set, because markCompleted() ignores an index beyond the
    // list it holds.
    await([&](auto done) { again.readMarks(done); });
    again.markCompleted(0);
    again.write();
    EXPECT_EQ(fileText(), "<dots>\n  <completed>0,3,0,0,0</completed>\n  <icons>true,0,0,0,0</icons>\n</dots>");
}

TEST_F(ProgressFileTest, ShortMissingAndNonNumericListsCountAsFresh) {
    // Four progress entries and two marks for five models. Progress reads as 4, 0 for x, 0 for the
    // empty entry, 7, and 0 for the added fifth; the marks keep their two entries.
    putFile("<dots>\n<completed>4,x,,7</completed>\n<icons>true,0</icons></dots>");
    ProgressFile progress(*files_, "DoodleArt", 5);
    await([&](auto done) { progress.readMarks(done); });
    await([&](auto done) { progress.readProgress(done); });
    EXPECT_EQ(progress.progressOf(0), 4);
    EXPECT_EQ(progress.progressOf(1), 0) << "not a number";
    EXPECT_EQ(progress.progressOf(2), 0) << "empty";
    EXPECT_EQ(progress.progressOf(4), 0) << "lengthened";
    EXPECT_EQ(progress.completedArr.size(), 5u);
    EXPECT_TRUE(progress.isCompleted(0));
    EXPECT_FALSE(progress.isCompleted(1));
    progress.markCompleted(4);  // beyond the short icons list: no mark
    EXPECT_EQ(progress.modelCompleteArr.size(), 2u);

    // An empty element becomes five zeros, not a list with one empty entry, and unlike the
    // two-entry list above it is brought to full length.
    putFile("<dots><completed></completed><icons></icons></dots>");
    ProgressFile empty(*files_, "DoodleArt", 5);
    await([&](auto done) { empty.readMarks(done); });
    EXPECT_EQ(empty.modelCompleteArr, std::vector<std::string>(5, "0"));
}

TEST_F(ProgressFileTest, UnreadableFileIsLoggedCountedFreshAndKeptAsideBeforeTheNextWrite) {
    // The text stops inside an element, so it does not parse at all, and even the leading 1,2 is
    // not salvaged.
    putFile("<dots><completed>1,2");
    log::CaptureForTest capture;
    ProgressFile progress(*files_, "DoodleArt", 5);
    await([&](auto done) { progress.readMarks(done); });
    EXPECT_TRUE(capture.contains("onError : "));
    EXPECT_FALSE(progress.isCompleted(0));
    await([&](auto done) { progress.readProgress(done); });
    EXPECT_EQ(progress.progressOf(0), 0);

    progress.setProgress(2, 5);
    ASSERT_TRUE(progress.write());
    int aside = 0;
    // The kept copy has a further suffix after this prefix, so the directory is searched for it.
    // Both reads failed on the same file, yet just one copy may appear.
    for (const auto& e : fs::directory_iterator(dir_ / "SavedData")) {
        if (e.path().filename().string().find("DoodleArt_SaveState.xml.unreadable") == 0) {
            ++aside;
            std::ifstream in(e.path());
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "<dots><completed>1,2");
        }
    }
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(fileText(), "<dots>\n  <completed>0,0,5,0,0</completed>\n  <icons>0,0,0,0,0</icons>\n</dots>");
}

// A well-formed progress file of megabytes is not one the app wrote (it writes a few hundred
// bytes): parsing it would take seconds and gigabytes at every start. Over 4 MB it is not read,
// is said once, counts as fresh, and is set aside whole by the next save; at 4 MB it still reads.
TEST_F(ProgressFileTest, AFileOverFourMegabytesIsNotReadAndIsSetAsideByTheNextSave) {
    auto withPadding = [](std::size_t size) {
        std::string text = "<dots>\n  <completed>7,0,0,0,0</completed>\n  <icons>true,0,0,0,0</icons>\n<!--";
        const std::string end = "-->\n</dots>";
        text.append(size - text.size() - end.size(), 'x');
        return text + end;
    };
    {
        putFile(withPadding(Files::kMaxStorageBytes));
        ProgressFile progress(*files_, "DoodleArt", 5);
        await([&](auto done) { progress.readProgress(done); });
        EXPECT_EQ(progress.progressOf(0), 7) << "a file of exactly 4 MB is read";
    }
    const std::string big = withPadding(Files::kMaxStorageBytes + 1);
    putFile(big);
    log::CaptureForTest capture;
    ProgressFile progress(*files_, "DoodleArt", 5);
    const auto start = std::chrono::steady_clock::now();
    await([&](auto done) { progress.readMarks(done); });
    await([&](auto done) { progress.readProgress(done); });
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_FALSE(progress.isCompleted(0));
    EXPECT_EQ(progress.progressOf(0), 0);
    EXPECT_EQ(capture.lines().size(), 1u) << "one line says why";
    EXPECT_TRUE(capture.contains("4 MB"));

    progress.setProgress(1, 2);
    ASSERT_TRUE(progress.write());
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir_ / "SavedData")) {
        if (e.path().filename().string().find("DoodleArt_SaveState.xml.unreadable") != 0) continue;
        ++aside;
        EXPECT_EQ(fs::file_size(e.path()), big.size());
    }
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(fileText(), "<dots>\n  <completed>0,2,0,0,0</completed>\n  <icons>0,0,0,0,0</icons>\n</dots>");
}

// A progress file that cannot be opened is not fresh: the child plays from scratch, the saves
// of this run come back from memory, and the file keeps its bytes for the next start.
TEST_F(ProgressFileTest, AFileThatCannotBeOpenedKeepsItsBytesWhileTheRunGoesOnInMemory) {
    const std::string kept = "<dots>\n  <completed>0,0,0,12,0</completed>\n  <icons>true,0,true,0,true</icons>\n</dots>";
    putFile(kept);
    const fs::path file = dir_ / "SavedData/DoodleArt_SaveState.xml";
    fs::permissions(file, fs::perms::none);
    ASSERT_TRUE(Unprivileged::openToAll(dir_));
    {
        Unprivileged asUser;
        ProgressFile progress(*files_, "DoodleArt", 5);
        progress.createIfMissing();
        await([&](auto done) { progress.readMarks(done); });
        await([&](auto done) { progress.readProgress(done); });
        EXPECT_FALSE(progress.isCompleted(0));
        EXPECT_EQ(progress.progressOf(3), 0);
        progress.setProgress(1, 4);
        EXPECT_FALSE(progress.write()) << "not on disk";

        ProgressFile nextVisit(*files_, "DoodleArt", 5);
        await([&](auto done) { nextVisit.readProgress(done); });
        EXPECT_EQ(nextVisit.progressOf(1), 4);
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fileText(), kept);
    Files nextStart(dir_, dir_, queue_);
    ProgressFile progress(nextStart, "DoodleArt", 5);
    await([&](auto done) { progress.readProgress(done); });
    EXPECT_EQ(progress.progressOf(3), 12);
}

// Entries are texts: one holding markup characters (an edited file, say) is written back
// escaped, so the file still parses and the other models keep their progress and marks.
// The child leaves the activity before its reads come back: the completions find the file
// object gone and do nothing (they once wrote into it after it was freed).
TEST_F(ProgressFileTest, ReadsThatComeBackAfterTheFileObjectIsGoneDoNothing) {
    // Declared outside the block so that it is still alive when the queue is drained after the
    // ProgressFile is gone.
    bool called = false;
    {
        ProgressFile progress(*files_, "DoodleArt", 5);
        progress.createIfMissing();
        progress.readMarks([&] { called = true; });
        progress.readProgress([&] { called = true; });
    }
    queue_.drain();
    EXPECT_FALSE(called);
}

TEST_F(ProgressFileTest, EntriesWithMarkupCharactersAreWrittenBackEscaped) {
    putFile("<dots><completed>&lt;b&gt;,4,a&amp;b</completed><icons>&lt;,true</icons></dots>");
    ProgressFile progress(*files_, "DoodleArt", 5);
    await([&](auto done) { progress.readProgress(done); });
    await([&](auto done) { progress.readMarks(done); });
    // Replaces the third entry, a&b, with 1. The first entry is no number but stays as the text
    // <b>, since saving one model must not turn another's entry into 0.
    progress.setProgress(2, 1);
    ASSERT_TRUE(progress.write());
    EXPECT_EQ(fileText(), "<dots>\n  <completed>&lt;b&gt;,4,1,0,0</completed>\n  <icons>&lt;,true</icons>\n</dots>");

    ProgressFile again(*files_, "DoodleArt", 5);
    await([&](auto done) { again.readProgress(done); });
    await([&](auto done) { again.readMarks(done); });
    // Escaping has to undo itself exactly: if the written text were escaped twice or not at all,
    // the first entry would not come back as <b>.
    EXPECT_EQ(again.completedArr, (std::vector<std::string>{"<b>", "4", "1", "0", "0"}));
    EXPECT_EQ(again.progressOf(1), 4);
    EXPECT_TRUE(again.isCompleted(1));
}

}  // namespace
}  // namespace pintalo
