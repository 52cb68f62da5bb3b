/*
 * Hands each line to the active capture, then to the journal file or standard error; warnings go
 * to both. debug() and warning() share write(), which holds the mutex for the whole step. toFile()
 * and toStandardError() swap the destination under the same mutex, and having no journal means
 * standard error.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

#include "platform/journal/LineJournal.h"

namespace pintalo::log {
namespace {

// Sound and file threads may write a line while the loop does: one line at a time.
std::mutex& lock() {
    static std::mutex m;
    return m;
}
CaptureForTest* activeCapture = nullptr;
bool quietOutput = false;
std::unique_ptr<LineJournal> file;

void toStandardErrorNow(const std::string& line) {
    if (quietOutput) return;
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace

void write(const std::string& line, bool warning) {
    std::lock_guard<std::mutex> guard(lock());
    if (activeCapture) activeCapture->lines_.push_back(line);
    if (!file) return toStandardErrorNow(line);
    // Printed before the append is tried, so the failure branch below repeats only lines that are
    // not warnings.
    if (warning) toStandardErrorNow(line);
    if (!file->append(line)) {
        // Built before the reset because it reads the path and the reason from the journal.
        const std::string why = "pintalo: cannot write the log to " + file->file().string() + " (" + file->why() +
                                "); it goes to standard error";
        file.reset();
        toStandardErrorNow(why);
        if (!warning) toStandardErrorNow(line);
    }
}

void debug(const std::string& line) { write(line, false); }

void warning(const std::string& line) { write(line, true); }

void toStandardError() {
    std::lock_guard<std::mutex> guard(lock());
    file.reset();
}

void toFile(const std::filesystem::path& path) {
    std::lock_guard<std::mutex> guard(lock());
    file = std::make_unique<LineJournal>(path);
}

void setQuiet(bool quiet) { quietOutput = quiet; }

// Captures nest: only the innermost collects lines and the outer one resumes after it, so they
// must end in reverse order of creation.
CaptureForTest::CaptureForTest() : previous_(activeCapture) { activeCapture = this; }

CaptureForTest::~CaptureForTest() { activeCapture = previous_; }

bool CaptureForTest::contains(const std::string& text) const { return count(text) > 0; }

int CaptureForTest::count(const std::string& text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace pintalo::log
