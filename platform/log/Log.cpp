#include "platform/log/Log.h"

#include <cstdio>

namespace pintalo::log {
namespace {
CaptureForTest* activeCapture = nullptr;
bool quietOutput = false;
}  // namespace

void debug(const std::string& line) {
    if (activeCapture) activeCapture->lines_.push_back(line);
    if (!quietOutput) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
}

void setQuiet(bool quiet) { quietOutput = quiet; }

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
