/*
 * Checks where log lines end up as the output switches between a file and standard error. Each
 * test captures standard error, points the log at a path in a temporary folder, writes a few
 * lines, switches back and then compares what reached the console and, in the first test, the
 * file.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <fstream>

#include "shell/services/TempDir.h"

namespace pintalo {
namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // The empty braces make the end-of-stream iterator, so the whole file is read; one that cannot
    // be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The window build's log: every line in the file, only warnings on standard error; back on
// standard error everything goes there again.
TEST(Log, ToAFileTheWholeLogAndOnStandardErrorOnlyTheWarnings) {
    test::TempDir dir;
    const auto file = dir.path() / "storage" / "pintalo.log";
    log::setQuiet(false);
    ::testing::internal::CaptureStderr();
    log::toFile(file);
    log::debug("0=false");
    log::debug("langu====en");
    log::warning("window: cannot open a window: no display");
    log::toStandardError();
    log::debug("after");
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(readAll(file), "0=false\nlangu====en\nwindow: cannot open a window: no display\n");
    // "after" is a debug line: it shows here only because the output was switched back first.
    EXPECT_EQ(console, "window: cannot open a window: no display\nafter\n");
}

TEST(Log, AFileThatCannotBeWrittenSendsTheLogBackToStandardError) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "pintalo.log");  // a folder in the way
    log::setQuiet(false);
    ::testing::internal::CaptureStderr();
    log::toFile(dir.path() / "pintalo.log");
    log::debug("one");
    log::debug("two");
    log::toStandardError();
    const std::string console = ::testing::internal::GetCapturedStderr();
    // Searched for rather than compared whole, since the temporary folder's name differs from run
    // to run.
    EXPECT_NE(console.find("cannot write the log to"), std::string::npos) << console;
    EXPECT_NE(console.find("one\n"), std::string::npos);
    EXPECT_NE(console.find("two\n"), std::string::npos);
}

}  // namespace
}  // namespace pintalo
