#pragma once
// The debug log: plain text lines for the developer, never shown to the user. The whole log
// goes to standard error (headless runs and tests), or to a file kept to 1 MB with one older
// file beside it (the window build: `pintalo.log` in the storage directory); warnings, the few
// lines a person at the console should see, also go to standard error then.

#include <filesystem>
#include <string>
#include <vector>

namespace pintalo::log {

// Writes one line to the debug log.
void debug(const std::string& line);
// A line that also reaches standard error when the log goes to a file: something is wrong
// for the person running the program (no window, no assets, a package that cannot be read).
void warning(const std::string& line);

// Where the whole log goes from now on: standard error (the start), or the end of `file`
// (made when missing; past 1 MB it becomes NAME.1.EXT, replacing the older one). A file that
// cannot be written sends the log back to standard error, with a warning.
void toStandardError();
void toFile(const std::filesystem::path& file);

// While alive, every debug line is also kept here, so tests can check what was logged.
class CaptureForTest {
public:
    CaptureForTest();
    ~CaptureForTest();
    CaptureForTest(const CaptureForTest&) = delete;
    CaptureForTest& operator=(const CaptureForTest&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // True when some captured line contains the given text.
    bool contains(const std::string& text) const;
    int count(const std::string& text) const;

private:
    friend void write(const std::string& line, bool warning);
    std::vector<std::string> lines_;
    CaptureForTest* previous_ = nullptr;
};

// Silences standard error output of the log (captures still see every line).
void setQuiet(bool quiet);

}  // namespace pintalo::log
