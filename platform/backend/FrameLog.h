#pragma once
// One line per frame the window presents, for measuring what a child waits for: when the
// frame reached the screen (ms since the window opened), the work from the loop's wake-up to
// the present split into the input handled since the previous frame, the loop's turn (timers,
// tweens, timelines, queued steps) and the render, then the present itself, the area
// repainted (in screens) and what the renderer drew (leaves, layers built, reused and
// stretched). Tab-separated under a header line, so that a script can sort and sum it.
//
// The window writes it where PINTALO_FRAME_LOG names a file; a file that cannot be opened
// is named in the debug log and nothing is written.

#include <cstdio>
#include <memory>
#include <string>

#include "platform/render/RenderFrame.h"

namespace pintalo {

struct FrameTimes {
    double atMs = 0;  // when the present ended, since the window opened
    double inputMs = 0, turnMs = 0, renderMs = 0, presentMs = 0;
    double screens = 0;  // area repainted, in screens
    RenderStats stats;
    double workMs() const { return inputMs + turnMs + renderMs; }
};

class FrameLog {
public:
    // The log PINTALO_FRAME_LOG names, or null when it names none (or cannot be written).
    static std::unique_ptr<FrameLog> fromEnvironment();
    // Writes to `file` (created or emptied); null when it cannot be opened, after a log line.
    static std::unique_ptr<FrameLog> open(const std::string& file);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void write(const FrameTimes& frame);

private:
    explicit FrameLog(std::FILE* file);
    std::FILE* file_;
};

}  // namespace pintalo
