/*
 * Checks a client that passes an event on to the log, to tab-separated output lines and to a
 * journal file with one JSON object per line. Events count only between startSession and
 * endSession, and the journal is read back from disk to see what was really written. The fixture
 * gives each test a temporary directory of its own, and a clock that returns "T" makes whole
 * journal lines comparable.
 */
#include "platform/services/analytics/AnalyticsClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/script/OutputLines.h"
#include "shell/services/TempDir.h"

using namespace pintalo;

namespace {

// Binary mode keeps the line ends as they were written. A file that cannot be opened reads as an
// empty string.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() : lines(out) { log::setQuiet(true); }
    ~AnalyticsTest() override { log::setQuiet(false); }

    // Clients made by repeated calls in one test share the output and the journal file.
    AnalyticsClient client() {
        return AnalyticsClient({&lines, dir.path() / "analytics.jsonl", [] { return std::string("T"); }});
    }

    test::TempDir dir;
    std::ostringstream out;
    OutputLines lines;
};

TEST_F(AnalyticsTest, EventsGoToTheLogTheOutputAndTheJournal) {
    log::CaptureForTest capture;
    AnalyticsClient c = client();
    c.startSession("ABCDEFGHIJ0123456789");
    c.logEvent("Game Opened", {{"Action", "DoodleArt"}});
    c.logEvent("Kolam Art : Model Left", {{"Action", "level2 \"quoted\" 10 - 20"}});
    c.endSession();

    // Starting and ending a session print no output line; only the journal marks them.
    EXPECT_EQ(lines.lines(), (std::vector<std::string>{"analytics\tGame Opened\tDoodleArt",
                                                       "analytics\tKolam Art : Model Left\tlevel2 \"quoted\" 10 - 20"}));
    EXPECT_TRUE(capture.contains("Game Opened Action=DoodleArt"));
    // The quotes inside the parameter are escaped with backslashes here, while the output line
    // above carries them bare.
    EXPECT_EQ(readAll(dir.path() / "analytics.jsonl"),
              "{\"time\":\"T\",\"session\":\"start\"}\n"
              "{\"time\":\"T\",\"event\":\"Game Opened\",\"parameters\":{\"Action\":\"DoodleArt\"}}\n"
              "{\"time\":\"T\",\"event\":\"Kolam Art : Model Left\",\"parameters\":{\"Action\":\"level2 \\\"quoted\\\" 10 - 20\"}}\n"
              "{\"time\":\"T\",\"session\":\"end\"}\n");
}

TEST_F(AnalyticsTest, TheApiKeyIsNeverLoggedPrintedOrStored) {
    // The second key differs from the first in length and characters, the third only in the case
    // of its letters.
    const std::vector<std::string> keys = {"ABCDEFGHIJ0123456789", "not-a-valid-key", "abcdefghij0123456789"};
    for (const std::string& key : keys) {
        log::CaptureForTest capture;
        {
            // The inner scope destroys the client before the checks, so whatever it may write on
            // its way out is covered too.
            AnalyticsClient c = client();
            c.startSession(key);
            c.logEvent("Game Opened", {{"Action", "StickArt"}});
            c.endSession();
        }
        for (auto& line : capture.lines())
            EXPECT_EQ(line.find(key), std::string::npos) << line;
        for (auto& line : lines.lines())
            EXPECT_EQ(line.find(key), std::string::npos) << line;
        EXPECT_EQ(readAll(dir.path() / "analytics.jsonl").find(key), std::string::npos);
        EXPECT_EQ(out.str().find(key), std::string::npos);
        // The complaint about the form of a key must appear exactly when isWellFormedKey rejects
        // it, and even then without quoting the key.
        EXPECT_EQ(capture.contains("API key is not 20"), !AnalyticsClient::isWellFormedKey(key)) << key;
    }
}

TEST_F(AnalyticsTest, EventsOutsideASessionAreDropped) {
    log::CaptureForTest capture;
    AnalyticsClient c = client();
    c.logEvent("Early", {{"Action", "x"}});
    c.startSession("ABCDEFGHIJ0123456789");
    c.endSession();
    c.logEvent("Late", {{"Action", "y"}});
    EXPECT_TRUE(lines.lines().empty());
    // One drop for the event before the session and one for the event after it.
    EXPECT_EQ(capture.count("outside a session, dropped"), 2);
    EXPECT_EQ(readAll(dir.path() / "analytics.jsonl").find("Early"), std::string::npos);
}

TEST_F(AnalyticsTest, AnUnwritableJournalIsLoggedOnceAndEventsStillFlow) {
    log::CaptureForTest capture;
    // Opening a path for append fails when a directory has that name.
    std::filesystem::create_directories(dir.path() / "blocked" / "analytics.jsonl");  // a directory in the way
    AnalyticsClient c({&lines, dir.path() / "blocked" / "analytics.jsonl", {}});
    c.startSession("ABCDEFGHIJ0123456789");
    c.logEvent("A", {{"Action", "1"}});
    c.logEvent("B", {{"Action", "2"}});
    // The session start and the two events each have a line to write, yet the failure is logged a
    // single time.
    EXPECT_EQ(capture.count("cannot append"), 1);
    EXPECT_EQ(lines.lines().size(), 2u);
}

// The journal stays within its size: the lines before go to analytics.1.jsonl, and every
// line of both files is a whole JSON object.
TEST_F(AnalyticsTest, TheJournalIsKeptToItsSizeAcrossTheLimit) {
    AnalyticsClient::Options o{&lines, dir.path() / "analytics.jsonl", [] { return std::string("T"); }};
    // An event line is about 70 bytes, so 40 of them come to roughly 2800, more than two files of
    // 1000 bytes can hold. The oldest lines must therefore be gone for good.
    o.journalLimit = 1000;
    AnalyticsClient c(o);
    c.startSession("ABCDEFGHIJ0123456789");
    for (int i = 0; i < 40; ++i) c.logEvent("Game Opened", {{"Action", "Model " + std::to_string(i)}});
    c.endSession();
    const std::string now = readAll(dir.path() / "analytics.jsonl");
    const std::string before = readAll(dir.path() / "analytics.1.jsonl");
    EXPECT_LE(now.size(), 1000u);
    EXPECT_LE(before.size(), 1000u);
    EXPECT_FALSE(before.empty());
    EXPECT_NE(now.find("\"session\":\"end\""), std::string::npos);
    EXPECT_NE(now.find("Model 39"), std::string::npos);
    EXPECT_EQ(now.find("Model 0\""), std::string::npos);  // long gone
    // The older file comes first, so the lines are read in the order in which they were written.
    std::istringstream in(before + now);
    for (std::string l; std::getline(in, l);) EXPECT_TRUE(l.front() == '{' && l.back() == '}') << l;
}

}  // namespace

// A link put in the journal's place is not followed: the file it names is left alone.
TEST_F(AnalyticsTest, TheJournalIsNotWrittenThroughASymbolicLink) {
    const auto elsewhere = dir.path() / "elsewhere.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // link is made.
    std::ofstream(elsewhere) << "not the app's";
    std::filesystem::create_symlink(elsewhere, dir.path() / "analytics.jsonl");
    log::CaptureForTest capture;
    AnalyticsClient c = client();
    c.startSession("ABCDEFGHIJ0123456789");
    c.logEvent("Game Opened", {{"Action", "DoodleArt"}});
    EXPECT_EQ(readAll(elsewhere), "not the app's");
    EXPECT_EQ(capture.count("cannot append"), 1);
    // The link stays and now points at nothing. Opening it for append in the ordinary way would
    // create the missing file, which is what the last check rules out.
    std::filesystem::remove(elsewhere);
    c.logEvent("Game Opened", {{"Action", "DoodleArt"}});
    EXPECT_FALSE(std::filesystem::exists(elsewhere)) << "a dangling link is not followed either";
}
