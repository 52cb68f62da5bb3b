/*
 * Exercises an on-disk key/value store kept in an SQLite file, from plain round trips to damaged
 * files, killed processes and storage that refuses writes. The tests share one pattern: a first
 * StoreDatabase in an inner block writes values and closes, something may then be done to the file
 * or folder, and a second StoreDatabase on the same directory shows what survived. Captured log
 * lines and persistent() tell apart a file that is replaced, one that is read but not written, and
 * one that is left alone. Byte-for-byte copies and directory listings, taken before and compared
 * after, prove which files were touched.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <random>

#include "platform/log/Log.h"
#include "platform/store/StoreDatabase.h"
#include "support/FaultyVfs.h"
#include "support/Unprivileged.h"

namespace fs = std::filesystem;
using namespace pintalo;
using pintalo::testing::FaultyVfs;
using Unprivileged = pintalo::testing::Unprivileged;

namespace {

// Gives a test its own empty directory, so a database file found there was put there by that test.
// It holds no StoreDatabase: the tests open and close their own, because closing and reopening is
// what they examine.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running at the same time out of each
        // other's directories.
        dir_ = fs::temp_directory_path() /
               ("pintalo-store-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id and test name may have left;
        // remove_all does not mind a missing directory.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Reads the raw bytes, NULs included. A file that cannot be opened gives an empty string rather
// than an error, so permissions have to be restored before the result is compared with an earlier
// copy.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Writes one value for each case, closes the database and reads them back through a new one, so
// the answers come from the file and not from memory. The cases lean on edges: empty text, empty
// lists, a list with an empty item, an item holding a comma, and a NUL inside text.
TEST_F(StoreTest, EveryValueTypeSurvivesReopen) {
    const std::vector<std::pair<std::string, StoreValue>> cases = {
        {"on", true},
        {"off", false},
        {"zero", 0.0},
        {"negative", -2.5},
        {"tiny", 1e-300},
        {"text", std::string("héllo \"quoted\"\n")},
        {"emptyText", std::string()},
        {"nulInside", std::string("a\0b", 3)},
        {"texts", TextList{"level1", "", "level 3,4"}},
        {"emptyTexts", TextList{}},
        {"numbers", NumberList{1, 0.1, -7, 1e20}},
        {"emptyNumbers", NumberList{}},
    };
    {
        StoreDatabase db(dir_);
        auto& store = db.open("IsometricSound");
        for (const auto& [key, value] : cases) EXPECT_TRUE(store.set(key, value)) << key;
    }
    StoreDatabase db(dir_);
    auto& store = db.open("IsometricSound");
    for (const auto& [key, value] : cases) {
        // The ASSERT stops the test on a missing key, since the lines below dereference the
        // optional.
        auto got = store.get(key);
        ASSERT_TRUE(got.has_value()) << key;
        EXPECT_EQ(got->index(), value.index()) << key;  // the type is kept, not guessed
        EXPECT_EQ(*got, value) << key;
    }
    EXPECT_EQ(store.toJson("on"), "true");
    EXPECT_EQ(store.toJson("negative"), "-2.5");
    EXPECT_EQ(store.toJson("text"), "\"héllo \\\"quoted\\\"\\n\"");
    EXPECT_EQ(store.toJson("texts"), "[\"level1\",\"\",\"level 3,4\"]");
    // Numbers print in a short form that still names the value: 1 has no decimal point, 0.1 shows
    // no rounding digits, and 1e20 comes out as 1e+20.
    EXPECT_EQ(store.toJson("numbers"), "[1,0.1,-7,1e+20]");
    EXPECT_EQ(store.toJson("emptyNumbers"), "[]");
}

TEST_F(StoreTest, NamesAreIndependentAndAbsentKeysFallBack) {
    {
        StoreDatabase db(dir_);
        auto& iso = db.open("IsometricSound");
        auto& dots = db.open("DotsArtSound");
        // Opening a name again yields the same object, so references obtained separately see each
        // other's changes.
        EXPECT_EQ(&db.open("IsometricSound"), &iso);
        iso.set("music", false);
        iso.set("count", 3);
        iso.set("gone", "soon");
        iso.set("label", "level1");  // a string literal is text, not a bool
        dots.set("music", true);
        EXPECT_TRUE(iso.remove("gone"));
    }
    StoreDatabase db(dir_);
    auto& iso = db.open("IsometricSound");
    auto& dots = db.open("DotsArtSound");
    // The fallback is the opposite of the stored value here and in the next line, so a lost entry
    // would fail the check instead of passing by luck. It also shows that "music" in one store
    // does not shadow "music" in the other.
    EXPECT_FALSE(iso.getBool("music", true));
    EXPECT_TRUE(dots.getBool("music", false));
    EXPECT_FALSE(dots.has("count"));
    EXPECT_FALSE(iso.has("gone"));
    EXPECT_EQ(iso.toJson("gone"), "null");
    EXPECT_EQ(iso.getNumber("count", 0), 3);
    EXPECT_EQ(iso.getText("label"), "level1");
    // A value of another type reads as the fallback, said once per key.
    log::CaptureForTest capture;
    EXPECT_EQ(iso.getText("count", "x"), "x");
    // This second mismatch on "count" asks for a different kind than the first, yet the log still
    // gains one line in total, because the notice goes by key and not by the kind asked for.
    EXPECT_TRUE(iso.getBool("count", true));
    EXPECT_EQ(capture.count("IsometricSound/count holds 3, not a value of the kind asked for"), 1);
    iso.set("music", "yes");
    // The text "yes" is not read as a bool, and the earlier false is gone, so the result is the
    // fallback true.
    EXPECT_TRUE(iso.getBool("music", true));
    EXPECT_EQ(capture.count("IsometricSound/music holds \"yes\""), 1);
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(db.open("NeverWritten").toJson("music"), "null");
}

// The child writes and kills itself with a signal that cannot be caught, so no destructor, exit
// handler or explicit flush runs. Whatever the parent then reads must have left the process by the
// time set() returned.
TEST_F(StoreTest, ValueSetJustBeforeSigkillIsThereAfterReopen) {
    // The values change with the round, so one left over from the round before is noticed: round 3
    // must give the number 3 and a list of four items. Later rounds also start from a file whose
    // last writer was killed.
    for (int round = 0; round < 5; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            StoreDatabase db(dir_);
            auto& store = db.open("IsometricSound");
            store.set("round", round);
            store.set("unlocked", TextList(static_cast<size_t>(round + 1), "level"));
            ::raise(SIGKILL);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Rules out a child that ended some other way, such as reaching _exit, where the test
        // would no longer prove anything about a sudden death.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // Lives until the end of this round, so it is closed before the next fork. SQLite
        // connections must not be carried across a fork.
        StoreDatabase db(dir_);
        auto& store = db.open("IsometricSound");
        // The fallback -1 equals no round, so a missing entry cannot pass.
        EXPECT_EQ(store.getNumber("round", -1), round);
        EXPECT_EQ(store.getTextList("unlocked").size(), static_cast<size_t>(round + 1));
    }
}

TEST_F(StoreTest, CorruptFileIsKeptAsideAndStoresStartEmpty) {
    std::string garbage(8192, '\0');
    // The fixed seed makes the same garbage on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (auto& c : garbage) c = static_cast<char>(rng());
    {
        std::ofstream out(dir_ / StoreDatabase::kFileName, std::ios::binary);
        out << garbage;
    }
    {
        log::CaptureForTest capture;
        StoreDatabase db(dir_);
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains("is damaged"));
        // The damaged file does not push the run into memory: a new database takes its place at
        // once and accepts writes.
        EXPECT_TRUE(db.persistent());
        auto& store = db.open("IsometricSound");
        EXPECT_FALSE(store.has("music"));
        EXPECT_TRUE(store.set("music", false));
    }
    // The damaged bytes are kept, whole, beside the new database.
    int asideCount = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match at the start alone, so this is a prefix test. Journal
        // companions are skipped because they would upset both the count and the byte comparison.
        if (name.rfind("stores.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            ++asideCount;
            EXPECT_EQ(readAll(entry.path()), garbage);
        }
    }
    EXPECT_EQ(asideCount, 1);
    // The replacement has to be an ordinary sound database: opening it again logs nothing, and the
    // value stored after the damage is still there.
    log::CaptureForTest quiet;
    StoreDatabase db(dir_);
    EXPECT_TRUE(quiet.lines().empty());
    EXPECT_FALSE(db.open("IsometricSound").getBool("music", true));
}

TEST_F(StoreTest, DamagedPagesInsideAValidFileAreCaught) {
    {
        StoreDatabase db(dir_);
        auto& store = db.open("S");
        // Four hundred values of 200 bytes make over 80,000 bytes of data, well past the stretch
        // overwritten below, so the damage lands among stored rows.
        for (int i = 0; i < 400; ++i) store.set("key" + std::to_string(i), std::string(200, 'x'));
        store.flush();
    }
    // Keep the header readable and scribble over the b-tree pages behind it.
    const fs::path file = dir_ / StoreDatabase::kFileName;
    // A write-ahead log left behind could supply intact copies of the pages about to be damaged
    // and hide the damage. Removing a file that does not exist is no error, so this holds whether
    // or not the close already removed them.
    fs::remove(dir_ / "stores.sqlite-wal");
    fs::remove(dir_ / "stores.sqlite-shm");
    {
        std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
        // With 4096-byte pages this starts 100 bytes into the second page. The 20,000 bytes cover
        // offsets 4196 to 24195, leaving the first page, with the file header and schema, as it
        // was.
        io.seekp(4096 + 100);
        const std::string scribble(20000, '\x5A');
        io.write(scribble.data(), static_cast<std::streamsize>(scribble.size()));
    }
    log::CaptureForTest capture;
    StoreDatabase db(dir_);
    EXPECT_EQ(capture.count("is damaged"), 1);
    EXPECT_FALSE(db.open("S").has("key1"));
    EXPECT_TRUE(db.open("S").set("key1", 1));
}

// A file that turns out unreadable is set aside as it was found: nothing is written to it
// first (not even the switch to the write-ahead journal, which rewrites the header of a file in
// rollback-journal mode).
// Rows out of key order pass the quick check; a removal then finds one copy of a key while the
// next start reads another, so a removed value would come back.
TEST_F(StoreTest, RowsOutOfKeyOrderAreCaught) {
    {
        StoreDatabase db(dir_);
        for (const char* key : {"k1", "k2", "k3"}) db.open("S").set(key, true);
    }
    const fs::path file = dir_ / StoreDatabase::kFileName;
    std::string bytes = readAll(file);
    // SQLite stores the text columns of a row back to back without a separator, so store "S" and
    // key "k3" appear as "Sk3". The database was closed above, which brings the rows into the main
    // file where the search can find them.
    const size_t at = bytes.find("Sk3");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 2] = '0';  // "k0" now sits after "k2"
    // The temporary stream is closed at the end of this statement, so the changed bytes are in the
    // file before the database opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    log::CaptureForTest capture;
    StoreDatabase db(dir_);
    EXPECT_EQ(capture.count("is damaged"), 1);
    // The file is rejected as a whole: "k1" is gone as well, although its own row was not altered.
    EXPECT_FALSE(db.open("S").has("k1"));
}

// Builds a file with plain SQLite calls, opens it through StoreDatabase and compares the file set
// aside with a copy taken beforehand. One case has the expected table but ruined pages, the other
// is a healthy database whose table has a different shape; both are reported as damaged.
TEST_F(StoreTest, AnUnreadableFileIsSetAsideUntouched) {
    struct Case {
        const char* name;
        const char* schema;
        bool damagePages;
    };
    const Case cases[] = {
        {"damaged pages", "CREATE TABLE entries(store TEXT NOT NULL, key TEXT NOT NULL, type INTEGER NOT NULL, "
                          "value, PRIMARY KEY(store, key)) WITHOUT ROWID", true},
        {"entries of another shape", "CREATE TABLE entries(name TEXT)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each case clears the directory itself; otherwise
        // the file set aside by the first case would be counted in the second.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const fs::path file = dir_ / StoreDatabase::kFileName;
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, c.schema, nullptr, nullptr, nullptr), SQLITE_OK);
        for (int i = 0; i < 100; ++i) {
            // The row follows the schema of the case: four values for the damaged one, as in ('S',
            // 'key0', 3, 'xxx...'), and a single text for the one-column table.
            const std::string insert = std::string("INSERT INTO entries VALUES(") +
                                       (c.damagePages ? "'S', 'key" + std::to_string(i) + "', 3, " : "") +
                                       "'" + std::string(200, 'x') + "')";
            ASSERT_EQ(sqlite3_exec(raw, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(raw);
        if (c.damagePages) {
            std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
            io.seekp(4096 + 100);
            const std::string scribble(8000, '\x5A');
            io.write(scribble.data(), static_cast<std::streamsize>(scribble.size()));
        }
        // Taken after the damage and before StoreDatabase sees the file, so it is the state that
        // must be preserved.
        const std::string found = readAll(file);
        {
            log::CaptureForTest capture;
            StoreDatabase db(dir_);
            EXPECT_EQ(capture.count("is damaged"), 1);
            EXPECT_TRUE(db.open("S").set("key1", 1));
        }
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with("stores.sqlite.corrupt-") || name.ends_with("-wal") || name.ends_with("-shm"))
                continue;
            ++aside;
            // Compares inside EXPECT_TRUE so that a mismatch prints the short message and not
            // thousands of raw bytes.
            EXPECT_TRUE(readAll(entry.path()) == found) << "the file set aside was changed";
        }
        EXPECT_EQ(aside, 1);
    }
}

// A header naming a file format version SQLite cannot write opens read-only: every change would
// stay in memory, run after run. The file is set aside as it was, and what it held goes on.
TEST_F(StoreTest, AFileThatOpensReadOnlyIsSetAsideAndItsValuesGoOn) {
    {
        StoreDatabase db(dir_);
        db.open("S").set("music", false);
        db.open("T").set("levels", NumberList{1, 2});
    }
    const fs::path file = dir_ / StoreDatabase::kFileName;
    {
        std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
        // The read version in the next byte stays as it was, which is why SQLite still agrees to
        // read the file.
        io.seekp(18);  // the write version
        io.put('\x06');
    }
    const std::string found = readAll(file);
    {
        log::CaptureForTest capture;
        StoreDatabase db(dir_);
        EXPECT_EQ(capture.count("is damaged"), 1);
        // Unlike a file with ruined pages, this one can be read, so its values are carried into
        // the replacement.
        EXPECT_FALSE(db.open("S").getBool("music", true));
        EXPECT_TRUE(db.open("S").set("volume", 0.5));
    }
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("stores.sqlite.corrupt-") || name.ends_with("-wal") || name.ends_with("-shm"))
            continue;
        ++aside;
        EXPECT_TRUE(readAll(entry.path()) == found) << "the file set aside was changed";
    }
    EXPECT_EQ(aside, 1);
    // A further start finds a normal file: no log line, and both the carried values and the
    // "volume" written after the replacement are present.
    log::CaptureForTest quiet;
    StoreDatabase db(dir_);
    EXPECT_TRUE(quiet.lines().empty());
    EXPECT_FALSE(db.open("S").getBool("music", true));
    EXPECT_EQ(db.open("S").getNumber("volume", 0), 0.5);
    EXPECT_EQ(db.open("T").getNumberList("levels"), (NumberList{1, 2}));
}

TEST_F(StoreTest, AFailedWriteIsLoggedAndTheValueHoldsForThisRun) {
    StoreDatabase db(dir_);
    auto& store = db.open("IsometricSound");
    ASSERT_TRUE(store.set("music", true));

    // Another process holding the database's write lock makes the write fail (after the
    // busy wait).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / StoreDatabase::kFileName).c_str(), &other), SQLITE_OK);
    // Holds the write lock until the ROLLBACK below, so the set() in between cannot commit.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        log::CaptureForTest capture;
        // set() reports false for the disk, yet the reads after it return the new value: memory is
        // updated even when the write fails.
        EXPECT_FALSE(store.set("music", false));
        EXPECT_EQ(capture.count("IsometricSound/music"), 1);
        EXPECT_FALSE(store.getBool("music", true));
        EXPECT_EQ(store.toJson("music"), "false");
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The failed write did not reach the file: a new run sees the last value that did.
    StoreDatabase again(dir_);
    EXPECT_TRUE(again.open("IsometricSound").getBool("music", false));
}

namespace {

// The files of a storage directory, less SQLite's own journal files.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (!name.ends_with("-wal") && !name.ends_with("-shm")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// A good file that cannot be used because of the machine (a full disk, an I/O error, no
// permission, a lock) is not damaged: it stays exactly where it is, the stores live in memory
// for the run, and the next start opens it with everything it held.
TEST_F(StoreTest, AGoodFileOutOfReachIsLeftWhereItIsAndOpensAgainNextTime) {
    {
        StoreDatabase db(dir_);
        db.open("IsometricSound").set("doodleArtTut", true);
        db.open("IsometricSound").set("CopyTheMosaicAd1", TextList{"_3", "_7"});
        db.open("RatingPrompt").set("launches", 12);
        ASSERT_TRUE(db.open("IsometricSound").flush());
    }
    const fs::path file = dir_ / StoreDatabase::kFileName;
    // A sibling of the storage directory, not a file in it, so a link to it leads outside.
    const fs::path elsewhere = dir_.string() + "-elsewhere.sqlite";
    struct Case {
        const char* name;
        std::function<void()> fault;
    };
    // Set by the lock case and closed by the loop, which resets it to null so that a later case
    // does not close it twice.
    sqlite3* holder = nullptr;
    const std::vector<Case> cases = {
        {"a full disk at open", [] { FaultyVfs::faults().shmMap = true; }},
        {"an I/O error", [] { FaultyVfs::faults().reads = true; }},
        {"no permission", [&] { fs::permissions(file, fs::perms::none); }},
        {"a link out of the storage folder",
         [&] {
             fs::rename(file, elsewhere);
             fs::create_symlink(elsewhere, file);
         }},
        {"a lock held by another process",
         [&] {
             ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                       SQLITE_OK);
         }},
    };
    ASSERT_TRUE(Unprivileged::openToAll(dir_));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = readAll(file);
        const auto namesBefore = namesIn(dir_);
        {
            FaultyVfs::Scope faults;
            // The fault is arranged before asUser exists, because it may rename files or change
            // permissions. Locals are destroyed in reverse order, so the database closes while the
            // fault is still in place.
            c.fault();
            Unprivileged asUser;
            log::CaptureForTest capture;
            StoreDatabase db(dir_, FaultyVfs::kName);
            EXPECT_FALSE(db.persistent());
            EXPECT_EQ(capture.count("is damaged"), 0);
            EXPECT_EQ(capture.count("left as it is"), 1);
            db.open("IsometricSound").set("music", false);  // held for this run only
            EXPECT_FALSE(db.open("IsometricSound").getBool("music", true));
        }
        // From here the machine is put right again: lock released, link replaced by the real file,
        // permissions restored. This must come before the comparisons, since an unreadable file
        // would read as empty.
        if (holder) {
            sqlite3_close(holder);
            holder = nullptr;
        }
        // is_symlink looks at the link itself, and removing it leaves its target alone, so the
        // real file can be moved back under its old name.
        if (fs::is_symlink(file)) {
            fs::remove(file);
            fs::rename(elsewhere, file);
        }
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(readAll(file), before) << "the file was changed";
        EXPECT_EQ(namesIn(dir_), namesBefore) << "something was set aside";
        log::CaptureForTest capture;
        // Opened without the faulty VFS, as an ordinary next start: it is persistent, silent and
        // holds the values written at the top.
        StoreDatabase next(dir_);
        EXPECT_TRUE(next.persistent());
        EXPECT_TRUE(capture.lines().empty());
        EXPECT_TRUE(next.open("IsometricSound").getBool("doodleArtTut", false));
        EXPECT_EQ(next.open("IsometricSound").getTextList("CopyTheMosaicAd1"), (TextList{"_3", "_7"}));
        EXPECT_EQ(next.open("RatingPrompt").getNumber("launches", 0), 12);
    }
}

// A storage folder that is read-only or full lets SQLite make none of the journal's files a
// journalled database needs even to be read; the file itself still reads, and what it holds
// (music a parent switched off, tutorials seen, pictures unlocked) holds for the run.
TEST_F(StoreTest, AReadOnlyOrFullStorageFolderKeepsTheStoredSettings) {
    {
        StoreDatabase db(dir_);
        db.open("IsometricSound").set("music", false);
        db.open("IsometricSound").set("doodleArtTut", false);
        db.open("IsometricSound").set("CopyTheMosaicAd1", TextList{"_3", "_7"});
        ASSERT_TRUE(db.open("IsometricSound").flush());
    }
    const fs::path file = dir_ / StoreDatabase::kFileName;
    // Makes sure the starting point is right: with no shared-memory file lying around, SQLite
    // would have to create one in a folder that does not allow it.
    ASSERT_FALSE(fs::exists(dir_.string() + "/" + StoreDatabase::kFileName + "-shm"));
    struct Case {
        const char* name;
        std::function<void()> fault;
    };
    const std::vector<Case> cases = {
        {"a read-only storage folder",
         [&] { fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec); }},
        {"a full storage folder",
         [] {
             FaultyVfs::faults().shmMap = true;
             FaultyVfs::faults().writes = true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated for each case because the end of the loop narrows the folder to its owner.
        ASSERT_TRUE(Unprivileged::openToAll(dir_));
        fs::permissions(file, fs::perms::all);  // only the folder is at fault
        const std::string before = readAll(file);
        const auto namesBefore = namesIn(dir_);
        {
            FaultyVfs::Scope faults;
            c.fault();
            Unprivileged asUser;
            log::CaptureForTest capture;
            StoreDatabase db(dir_, FaultyVfs::kName);
            EXPECT_FALSE(db.persistent());
            EXPECT_EQ(capture.count("keep what was read"), 1);
            EXPECT_EQ(capture.count("is damaged"), 0);
            auto& store = db.open("IsometricSound");
            EXPECT_FALSE(store.getBool("music", true));
            EXPECT_FALSE(store.getBool("doodleArtTut", true));
            EXPECT_EQ(store.getTextList("CopyTheMosaicAd1"), (TextList{"_3", "_7"}));
            store.set("sfx", false);  // held for this run only
            EXPECT_FALSE(store.getBool("sfx", true));
        }
        // Gives the folder its write permission back, which the next database needs in order to be
        // persistent.
        fs::permissions(dir_, fs::perms::owner_all);
        EXPECT_EQ(readAll(file), before) << "the file was changed";
        EXPECT_EQ(namesIn(dir_), namesBefore) << "something was set aside or left behind";
        StoreDatabase next(dir_);
        EXPECT_TRUE(next.persistent());
        EXPECT_FALSE(next.open("IsometricSound").getBool("music", true));
        // "sfx" was accepted during the faulty run but lived in memory, so the next start must not
        // know it.
        EXPECT_FALSE(next.open("IsometricSound").has("sfx"));
    }
}

// A storage folder that may not be entered is said to be so, not taken for a link leading out.
TEST_F(StoreTest, AStorageFolderThatMayNotBeEnteredIsLoggedAsPermissionDenied) {
    {
        StoreDatabase db(dir_);
        ASSERT_TRUE(db.open("IsometricSound").set("music", false));
    }
    ASSERT_TRUE(Unprivileged::openToAll(dir_));
    fs::permissions(dir_, fs::perms::none);
    {
        Unprivileged asUser;
        log::CaptureForTest capture;
        StoreDatabase db(dir_);
        EXPECT_FALSE(db.persistent());
        // The first letter is left out so that the match holds for either capitalisation.
        EXPECT_EQ(capture.count("ermission denied"), 1);
        EXPECT_EQ(capture.count("symbolic link"), 0);
    }
    fs::permissions(dir_, fs::perms::owner_all);
    // The temporary database lives until the end of the full expression, so the store it hands out
    // is still valid when getBool reads it.
    EXPECT_FALSE(StoreDatabase(dir_).open("IsometricSound").getBool("music", true));
}

// Writes that find no room hold in memory and reach the disk with the next write that does.
TEST_F(StoreTest, WritesThatFindNoRoomAreWrittenWithTheNextOneThatSucceeds) {
    FaultyVfs::Scope faults;
    {
        StoreDatabase db(dir_, FaultyVfs::kName);
        auto& store = db.open("IsometricSound");
        ASSERT_TRUE(store.set("music", true));
        ASSERT_TRUE(store.set("sfx", true));
        FaultyVfs::faults().writes = true;
        {
            log::CaptureForTest capture;
            EXPECT_FALSE(store.set("doodleArtTut", true));
            EXPECT_FALSE(store.set("music", false));
            EXPECT_FALSE(store.remove("sfx"));
            EXPECT_EQ(capture.count("next write that succeeds"), 3);
        }
        EXPECT_FALSE(store.getBool("music", true));
        FaultyVfs::faults().writes = false;
        // The write that succeeds goes to another store, which shows that pending changes are kept
        // for the database as a whole and not store by store.
        ASSERT_TRUE(db.open("RatingPrompt").set("launches", 3));
    }
    StoreDatabase again(dir_);
    auto& store = again.open("IsometricSound");
    EXPECT_TRUE(store.getBool("doodleArtTut", false));
    EXPECT_FALSE(store.getBool("music", true));
    // A pending removal is carried out too; if only values were retried, "sfx" would come back
    // from the file.
    EXPECT_FALSE(store.has("sfx"));
    EXPECT_EQ(again.open("RatingPrompt").getNumber("launches", 0), 3);
}
