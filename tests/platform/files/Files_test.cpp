#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/queue/MainQueue.h"
#include "support/Unprivileged.h"

namespace fs = std::filesystem;
using namespace pintalo;
using Unprivileged = ::pintalo::testing::Unprivileged;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests and parallel runs apart. Removing the
        // directory first clears what a run that never reached TearDown may have left under the
        // same name.
        root_ = fs::temp_directory_path() /
                ("pintalo-files-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "install" / "Sounds");
        fs::create_directories(root_ / "storage");
        files_ = std::make_unique<Files>(root_ / "install", root_ / "storage", queue_);
    }
    void TearDown() override { fs::remove_all(root_); }

    static void put(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }
    // A missing file gives an empty string, just as an empty one does, so comparing with real
    // content also shows that the file exists.
    static std::string get(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return std::move(all).str();
    }
    std::vector<std::string> namesIn(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // A directory iterator has no fixed order; sorting lets the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
    MainQueue queue_;
    // Declared after the queue, so it is destroyed before the queue it was given.
    std::unique_ptr<Files> files_;
};

// The same seed gives the same bytes on every run, and different seeds give contents of equal
// length that differ.
std::string pattern(size_t size, unsigned seed) {
    std::string s(size, '\0');
    std::mt19937 rng(seed);
    for (size_t i = 0; i < size; i += 4) {
        const uint32_t v = rng();
        // Each 32-bit number fills four bytes, lowest first. The second bound cuts the last number
        // short: for size 6 it supplies only bytes 4 and 5.
        for (size_t j = 0; j < 4 && i + j < size; ++j) s[i + j] = static_cast<char>(v >> (8 * j));
    }
    return s;
}

}  // namespace

TEST_F(FilesTest, ReadsCompleteOnALaterStepFromEitherDirectory) {
    put(root_ / "install" / "DoodleArt.xml", "\xEF\xBB\xBF<figures/>");
    put(root_ / "storage" / "note.txt", "stored");

    std::vector<ReadResult> results;
    auto keep = [&](ReadResult r) { results.push_back(std::move(r)); };
    files_->readAsync(Root::Install, "DoodleArt.xml", keep);
    files_->readAsync(Root::Storage, "note.txt", keep);
    files_->readAsync(Root::Storage, "SavedData/missing.xml", keep);
    EXPECT_TRUE(results.empty()) << "a completion ran inside the read call";
    EXPECT_EQ(queue_.drain(), 3);
    ASSERT_EQ(results.size(), 3u);

    EXPECT_TRUE(results[0].ok);
    // The three bytes of the mark and ten characters make 13. The raw bytes keep the mark and
    // text() drops it.
    EXPECT_EQ(results[0].bytes.size(), 13u);
    EXPECT_EQ(results[0].text(), "<figures/>");
    EXPECT_TRUE(results[1].ok);
    EXPECT_EQ(results[1].text(), "stored");
    EXPECT_FALSE(results[2].ok);
    EXPECT_NE(results[2].error.find("missing.xml"), std::string::npos) << results[2].error;
}

TEST_F(FilesTest, PathsThatLeaveTheirDirectoryAreRefused) {
    put(root_ / "secret", "outside");
    // The last two name the directory itself and no file in it, and they are refused like the
    // paths that climb out.
    for (const std::string bad : {"../secret", "/etc/passwd", "SavedData/../../secret", "", "."}) {
        log::CaptureForTest capture;
        EXPECT_FALSE(files_->read(Root::Storage, bad).ok) << bad;
        EXPECT_FALSE(files_->read(Root::Install, bad).ok) << bad;
        EXPECT_FALSE(files_->writeText(bad, "overwritten")) << bad;
        EXPECT_FALSE(files_->keepAside(bad)) << bad;
        // Two reads, one write and one keepAside, each logging its refusal once.
        EXPECT_EQ(capture.count("refusing path"), 4) << bad;
    }
    EXPECT_EQ(get(root_ / "secret"), "outside");
    // Inner ".." is refused even when it would stay inside; "./" is harmless.
    EXPECT_FALSE(files_->resolve(Root::Storage, "a/../b"));
    EXPECT_EQ(files_->resolve(Root::Storage, "./SavedData/x.xml"), root_ / "storage/SavedData/x.xml");
}

TEST_F(FilesTest, TextWriteCreatesItsDirectoryDropsTheBomAndLeavesNoTemporary) {
    ASSERT_TRUE(files_->writeText("SavedData/DoodleArt_SaveState.xml", "\xEF\xBB\xBF<dots/>"));
    EXPECT_EQ(get(root_ / "storage/SavedData/DoodleArt_SaveState.xml"), "<dots/>");
    ASSERT_TRUE(files_->writeText("SavedData/DoodleArt_SaveState.xml", "second"));
    EXPECT_EQ(get(root_ / "storage/SavedData/DoodleArt_SaveState.xml"), "second");
    EXPECT_EQ(namesIn(root_ / "storage/SavedData"), std::vector<std::string>{"DoodleArt_SaveState.xml"});
    EXPECT_TRUE(files_->createDirectories("Drawings/2024"));
    EXPECT_TRUE(fs::is_directory(root_ / "storage/Drawings/2024"));
}

TEST_F(FilesTest, KeepAsideRenamesWithoutDeletingOrOverwriting) {
    const std::string rel = "SavedData/StickArt_SaveState.xml";
    fs::create_directories(root_ / "storage/SavedData");
    put(root_ / "storage" / rel, "first <broken");
    const auto a = files_->keepAside(rel);
    put(root_ / "storage" / rel, "second <broken");
    const auto b = files_->keepAside(rel);
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);  // two in the same second get different names
    EXPECT_FALSE(fs::exists(root_ / "storage" / rel));
    EXPECT_EQ(get(*a), "first <broken");
    EXPECT_EQ(get(*b), "second <broken");
    EXPECT_EQ(a->filename().string().rfind("StickArt_SaveState.xml.unreadable-", 0), 0u);
    log::CaptureForTest capture;
    EXPECT_FALSE(files_->keepAside(rel));  // nothing left to move
    EXPECT_EQ(capture.lines().size(), 1u);
}

// A writer killed at any moment leaves the old content or the new content, whole.
TEST_F(FilesTest, AtomicWriteSurvivesSigkillAtRandomPoints) {
    const std::string rel = "SavedData/CopyTheMosaic_SaveState.xml";
    const fs::path target = root_ / "storage" / rel;
    // Both contents are 3 MiB. With equal lengths a mixture would not show in the size, so each
    // round compares every byte.
    const std::string a = pattern(3 << 20, 1);
    const std::string b = pattern(3 << 20, 2);
    ASSERT_TRUE(files_->writeBytes(rel, a));

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(files_->writeBytes(rel, b));
    const auto oneWrite = std::chrono::steady_clock::now() - start;
    // Delays are drawn from a span of three writes, so kills fall in different phases of the first
    // few. If one write takes 5 ms, the delay is anything below 15 ms. The minimum of 200 keeps
    // the span usable, and never zero, when writes are very quick.
    const long spanUs = std::max<long>(
        200, 3 * std::chrono::duration_cast<std::chrono::microseconds>(oneWrite).count());

    std::mt19937 rng(12345);
    int sawA = 0, sawB = 0, interrupted = 0;
    const int rounds = 200;
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves this branch only by being killed, so it never goes on into the checks
        // or the teardown that belong to the parent.
        if (child == 0) {
            // Alternate for ever, so the kill can land in any phase of a write.
            for (int i = 0;; ++i) writeFileAtomically(target, (i % 2) ? a : b);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % spanUs));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting until the child is gone means nothing is still writing when the file is read
        // below.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        const std::string now = get(target);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": torn file of " << now.size()
                                          << " bytes";
        (now == a ? sawA : sawB)++;
        // A leftover temporary shows that a write was cut short. The break counts a round once,
        // however many there are, and more than 20 of the 200 rounds must show one.
        for (const auto& name : namesIn(target.parent_path())) {
            if (name.find(".tmp-") != std::string::npos) {
                ++interrupted;
                break;
            }
        }
    }
    // The kills really landed in the middle of writes, and both contents were seen.
    EXPECT_GT(interrupted, rounds / 10);
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);

    // The next normal write sweeps the leftovers of interrupted ones.
    ASSERT_TRUE(files_->writeText(rel, "done"));
    EXPECT_EQ(namesIn(target.parent_path()), std::vector<std::string>{"CopyTheMosaic_SaveState.xml"});
    EXPECT_EQ(get(target), "done");
}

// A write sweeps the temporaries that earlier interrupted writes of the same file left, but
// never one that another running instance is writing at that moment.
TEST_F(FilesTest, ATemporaryOfARunningWriterIsKeptAndOnlyTheStaleOnesGo) {
    const std::string rel = "SavedData/StickArt_SaveState.xml";
    const fs::path dir = root_ / "storage" / "SavedData";
    fs::create_directories(dir);
    // A process that has ended (and been reaped): its pid names no running process.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    // A live writer in another process holding its temporary's lock, under a name with no pid.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const fs::path locked = dir / "StickArt_SaveState.xml.tmp-locked";
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const int fd = ::open(locked.c_str(), O_WRONLY | O_CREAT, 0644);
        ::flock(fd, LOCK_EX);
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    const std::string live = "StickArt_SaveState.xml.tmp-" + std::to_string(holder) + "-0";
    const std::string mine = "StickArt_SaveState.xml.tmp-" + std::to_string(::getpid()) + "-99";
    const std::string stale = "StickArt_SaveState.xml.tmp-" + std::to_string(ended) + "-3";
    const std::string staleOld = "StickArt_SaveState.xml.tmp-garbage";
    for (const auto& name : {live, mine, stale, staleOld}) put(dir / name, "half a save");

    EXPECT_TRUE(files_->writeText(rel, "whole"));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    std::vector<std::string> kept = {"StickArt_SaveState.xml", live, mine, "StickArt_SaveState.xml.tmp-locked"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(namesIn(dir), kept);
    // Once their writers have gone, the next write sweeps them.
    fs::remove(dir / mine);
    EXPECT_TRUE(files_->writeText(rel, "again"));
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"StickArt_SaveState.xml"});
}

// Something at a save path that cannot be read is not a fresh file: it is never written over
// in this run, saves to it stay in memory and come back to later reads, and the next start
// finds it exactly as it was.
TEST_F(FilesTest, AFileThatCannotBeReadIsNeverWrittenOverAndSavesStayInMemory) {
    const std::string rel = "SavedData/KolamArt_SaveState.xml";
    const fs::path target = root_ / "storage" / rel;
    const fs::path outside = root_ / "outside.xml";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void()> check;  // the thing at the path is unchanged
    };
    const std::vector<Case> cases = {
        {"permission denied",
         [&] {
             put(target, "<dots><completed>0,0,0,12,0</completed></dots>");
             fs::permissions(target, fs::perms::none);
         },
         [&] {
             fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
             EXPECT_EQ(get(target), "<dots><completed>0,0,0,12,0</completed></dots>");
         }},
        {"a directory in its place",
         [&] {
             fs::create_directories(target);
             put(target / "inner", "kept");
         },
         [&] { EXPECT_EQ(get(target / "inner"), "kept"); }},
        {"a pipe in its place", [&] { ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0); },
         [&] { EXPECT_TRUE(fs::is_fifo(target)); }},
        {"a link out of storage",
         [&] {
             put(outside, "someone else's");
             fs::create_symlink(outside, target);
         },
         [&] {
             EXPECT_TRUE(fs::is_symlink(target));
             EXPECT_EQ(get(outside), "someone else's");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_ / "storage");
        fs::remove(outside);
        fs::create_directories(target.parent_path());
        c.make();
        ASSERT_TRUE(Unprivileged::openToAll(root_ / "storage"));
        {
            Unprivileged asUser;
            Files files(root_ / "install", root_ / "storage", queue_);
            log::CaptureForTest capture;
            const ReadResult first = files.read(Root::Storage, rel);
            EXPECT_EQ(first.status(), ReadStatus::Unreadable) << first.error;
            EXPECT_TRUE(files.exists(Root::Storage, rel));
            EXPECT_FALSE(files.writeText(rel, "<dots><completed>1,0,0,0,0</completed></dots>"));
            EXPECT_FALSE(files.writeText(rel, "<dots><completed>2,0,0,0,0</completed></dots>"));
            const ReadResult later = files.read(Root::Storage, rel);
            EXPECT_EQ(later.status(), ReadStatus::Ok);
            EXPECT_TRUE(later.fromMemory);
            EXPECT_EQ(later.text(), "<dots><completed>2,0,0,0,0</completed></dots>");
            EXPECT_EQ(capture.count("cannot be read"), 1) << "one line says why";
        }
        for (const auto& e : fs::directory_iterator(target.parent_path()))
            EXPECT_EQ(e.path(), target) << "nothing set aside or left behind";
        c.check();
    }
}

// An installed file over 16 MB is not one of the app's model files (the largest is a few
// hundred kilobytes): it is refused unread, as one that cannot be read; one of 16 MB still reads.
TEST_F(FilesTest, AnInstalledFileOverSixteenMegabytesIsRefusedUnread) {
    const fs::path model = root_ / "install" / "KolamArt.xml";
    put(model, "<kolamArt/>");
    fs::resize_file(model, Files::kMaxInstallBytes);
    EXPECT_TRUE(files_->read(Root::Install, "KolamArt.xml").ok);
    fs::resize_file(model, Files::kMaxInstallBytes + 1);
    const ReadResult refused = files_->read(Root::Install, "KolamArt.xml");
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.tooLarge);
    EXPECT_TRUE(refused.bytes.empty());
    EXPECT_NE(refused.error.find("16 MB"), std::string::npos) << refused.error;
}

// A folder that may not be entered hides where a path in it leads; the log says what it is
// (permission denied), not that a link leads out, and the file in it is left as it is.
TEST_F(FilesTest, AFolderThatMayNotBeEnteredIsLoggedAsPermissionDenied) {
    const std::string rel = "SavedData/KolamArt_SaveState.xml";
    const fs::path target = root_ / "storage" / rel;
    for (const fs::path& closed : {root_ / "storage" / "SavedData", root_ / "storage"}) {
        SCOPED_TRACE(closed.string());
        fs::create_directories(target.parent_path());
        put(target, "<dots><completed>0,3,0,0,0</completed></dots>");
        ASSERT_TRUE(Unprivileged::openToAll(root_ / "storage"));
        fs::permissions(closed, fs::perms::none);
        {
            Unprivileged asUser;
            Files files(root_ / "install", root_ / "storage", queue_);
            log::CaptureForTest capture;
            EXPECT_EQ(files.read(Root::Storage, rel).status(), ReadStatus::Unreadable);
            EXPECT_FALSE(files.writeText(rel, "<dots><completed>1,0,0,0,0</completed></dots>"));
            EXPECT_EQ(capture.count("ermission denied"), 1);
            EXPECT_EQ(capture.count("symbolic link"), 0);
        }
        fs::permissions(closed, fs::perms::owner_all);
        EXPECT_EQ(get(target), "<dots><completed>0,3,0,0,0</completed></dots>");
    }
}

// Never written before it was read: a first save (say, creating a missing file) still checks.
TEST_F(FilesTest, AFirstSaveOverAnUnreadableFileIsRefusedToo) {
    const std::string rel = "SavedData/CopyTheMosaic_SaveState.xml";
    const fs::path target = root_ / "storage" / rel;
    fs::create_directories(target.parent_path());
    put(target, "ten drawings");
    fs::permissions(target, fs::perms::none);
    ASSERT_TRUE(Unprivileged::openToAll(root_ / "storage"));
    {
        Unprivileged asUser;
        EXPECT_FALSE(files_->writeText(rel, "vesk"));
        EXPECT_EQ(files_->read(Root::Storage, rel).text(), "vesk");
    }
    fs::permissions(target, fs::perms::owner_read);
    EXPECT_EQ(get(target), "ten drawings");
}

// A write that finds no room keeps the old file whole, and keeps the new content in memory
// for this run's reads until a later write reaches the disk.
TEST_F(FilesTest, AWriteThatFindsNoRoomIsKeptInMemoryUntilALaterOneSucceeds) {
    const std::string rel = "SavedData/StickArt_SaveState.xml";
    const fs::path target = root_ / "storage" / rel;
    ASSERT_TRUE(files_->writeText(rel, "old"));
    const std::string big(64 * 1024, 'x');
    {
        // Files past this size cannot be written, as on a full disk.
        struct sigaction ignore {}, before {};
        // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored, the write call fails with an error that Files can handle.
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &before);
        rlimit limit{}, saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        limit = saved;
        // Only the soft limit is lowered, so it can be raised again without special rights. At
        // 4096 bytes it is far below the 64 KiB to be written.
        limit.rlim_cur = 4096;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        log::CaptureForTest capture;
        // The result is stored so that the limit and the signal handler are put back before any
        // check runs.
        const bool written = files_->writeText(rel, big);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::sigaction(SIGXFSZ, &before, nullptr);
        EXPECT_FALSE(written);
        EXPECT_TRUE(capture.contains("write failed, old content kept"));
    }
    EXPECT_EQ(get(target), "old");
    const ReadResult kept = files_->read(Root::Storage, rel);
    EXPECT_TRUE(kept.fromMemory);
    EXPECT_EQ(kept.text(), big);
    // The failed write must also have removed its own temporary.
    EXPECT_EQ(namesIn(target.parent_path()), std::vector<std::string>{"StickArt_SaveState.xml"});

    ASSERT_TRUE(files_->writeText(rel, "newer"));
    EXPECT_EQ(get(target), "newer");
    // The write that succeeded must also drop the copy in memory, or this read would still return
    // the big text.
    const ReadResult fromDisk = files_->read(Root::Storage, rel);
    EXPECT_FALSE(fromDisk.fromMemory);
    EXPECT_EQ(fromDisk.text(), "newer");
}

TEST_F(FilesTest, AParsedFileThatMadeNoSenseIsSetAsideByTheNextWrite) {
    const std::string rel = "SavedData/ConnectTheDots_SaveState.xml";
    fs::create_directories(root_ / "storage/SavedData");
    put(root_ / "storage" / rel, "<dots><comp");
    // Status Ok says only that the bytes were read. Whether they make sense is for the caller to
    // find out and report with markUnparseable.
    EXPECT_EQ(files_->read(Root::Storage, rel).status(), ReadStatus::Ok);
    files_->markUnparseable(rel);
    ASSERT_TRUE(files_->writeText(rel, "<dots/>"));
    ASSERT_TRUE(files_->writeText(rel, "<dots></dots>")) << "set aside once only";
    const auto names = namesIn(root_ / "storage/SavedData");
    // The first write moved the broken file aside and the second replaced its successor in the
    // normal way. Had the mark stayed set, there would be three files.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "ConnectTheDots_SaveState.xml");
    EXPECT_EQ(names[1].rfind("ConnectTheDots_SaveState.xml.unreadable-", 0), 0u);
    EXPECT_EQ(get(root_ / "storage/SavedData" / names[1]), "<dots><comp");
    // Nothing at the path is Absent, a different answer from Unreadable, where something is there
    // and must be kept.
    EXPECT_EQ(files_->read(Root::Storage, "SavedData/none.xml").status(), ReadStatus::Absent);
}
