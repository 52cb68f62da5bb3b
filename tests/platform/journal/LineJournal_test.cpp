/*
 * Checks how a size-limited, line-by-line file writer behaves on disk, judging it by the bytes it
 * leaves and not by its internal state. The tests cover moving a full file aside, repairing a torn
 * last line, surviving a killed writer and refusing a symbolic link. Each works in a temporary
 * directory of its own. An append reports success as a bool, and the reason for a refusal is read
 * from the writer afterwards.
 */
#include "platform/journal/LineJournal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "shell/services/TempDir.h"

namespace pintalo {
namespace {

std::string readAll(const std::filesystem::path& p) {
    // A missing file reads as an empty string, the same as an empty one.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // getline drops the line feed and also returns a last piece that has none, so a torn ending
    // can't be told from a whole line here.
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(LineJournal, AtItsLimitTheLinesSoFarBecomeTheOlderFileAndOnlyOneIsKept) {
    test::TempDir dir;
    const auto file = dir.path() / "analytics.jsonl";
    const auto older = dir.path() / "analytics.1.jsonl";
    EXPECT_EQ(LineJournal::olderFile(file), older);
    LineJournal j(file, 100);
    const std::string line(29, 'a');  // 30 bytes with its line feed
    // Each append adds 29 letters, a digit and a line feed, 31 bytes: three make 93 and fit in
    // 100, a fourth would make 124.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(j.append(line + char('0' + i))) << j.why();
    EXPECT_FALSE(std::filesystem::exists(older)) << "90 bytes fit";
    ASSERT_TRUE(j.append(line + "3"));
    EXPECT_EQ(linesOf(readAll(older)), (std::vector<std::string>{line + "0", line + "1", line + "2"}));
    EXPECT_EQ(readAll(file), line + "3\n");
    for (int i = 4; i < 10; ++i) ASSERT_TRUE(j.append(line + char('0' + i)));
    // 3..5 went aside when 6 came, and were replaced by 6..8 when 9 came.
    EXPECT_EQ(linesOf(readAll(older)), (std::vector<std::string>{line + "6", line + "7", line + "8"}));
    EXPECT_EQ(readAll(file), line + "9\n");
    EXPECT_LE(std::filesystem::file_size(file), 100u);
}

TEST(LineJournal, ALineLeftTornIsCutOffBeforeTheNextOne) {
    test::TempDir dir;
    const auto file = dir.path() / "pintalo.log";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the journal is opened.
    std::ofstream(file, std::ios::binary) << "first\nsecond\nthe thi";
    LineJournal j(file);
    ASSERT_TRUE(j.append("third"));
    ASSERT_TRUE(j.append("fourth"));
    EXPECT_EQ(readAll(file), "first\nsecond\nthird\nfourth\n");
    // A file that is one torn line is emptied.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "no line feed at all";
    LineJournal k(file);
    ASSERT_TRUE(k.append("fresh"));
    EXPECT_EQ(readAll(file), "fresh\n");
}

// A writer killed while it appends as fast as it can leaves whole lines only, and the next
// writer goes on after them.
TEST(LineJournal, AWriterKilledMidWriteLeavesWholeLines) {
    test::TempDir dir;
    const auto file = dir.path() / "analytics.jsonl";
    const std::string body = "{\"time\":\"T\",\"event\":\"" + std::string(200, 'x') + "\"}";
    for (int round = 0; round < 5; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            LineJournal j(file, 64 * 1024);
            // The child must never return into the test runner, so it loops until the signal ends
            // it.
            for (;;) j.append(body);
        }
        // The wait grows from 20 to 40 ms over the rounds, so that the kill lands at different
        // points of the writing.
        usleep(20000 + 5000 * round);
        kill(child, SIGKILL);
        // Reaping the child makes sure it has ended before the next writer opens the same file.
        waitpid(child, nullptr, 0);
        LineJournal next(file, 64 * 1024);
        ASSERT_TRUE(next.append(body));
        for (const auto& f : {file, LineJournal::olderFile(file)}) {
            const std::string text = readAll(f);
            // The older file may not exist yet in an early round.
            if (text.empty()) continue;
            EXPECT_EQ(text.back(), '\n') << f;
            for (const auto& l : linesOf(text)) ASSERT_EQ(l, body) << f;
        }
    }
}

TEST(LineJournal, ASymbolicLinkInItsPlaceIsNotFollowed) {
    test::TempDir dir;
    const auto elsewhere = dir.path() / "elsewhere.txt";
    std::ofstream(elsewhere) << "not the app's";
    std::filesystem::create_symlink(elsewhere, dir.path() / "pintalo.log");
    LineJournal j(dir.path() / "pintalo.log");
    // The refusal shows as a failed append with a reason, and the link's target keeps its text.
    EXPECT_FALSE(j.append("line"));
    EXPECT_FALSE(j.why().empty());
    EXPECT_EQ(readAll(elsewhere), "not the app's");
}

}  // namespace
}  // namespace pintalo
