#pragma once
// The debug log: plain text lines for the developer, written to standard error and never stored.

#include <string>
#include <vector>

namespace pintalo::log {

// Writes one line to the debug log.
void debug(const std::string& line);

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
    friend void debug(const std::string& line);
    std::vector<std::string> lines_;
    CaptureForTest* previous_ = nullptr;
};

// Silences standard error output of the log (captures still see every line).
void setQuiet(bool quiet);

}  // namespace pintalo::log
