/*
 * Writes frame timings as tab-separated rows to a file that the object owns from opening until its
 * destructor closes it. The environment only supplies the path; open does the work for both ways
 * in and writes the header before any row.
 */
#include "platform/backend/FrameLog.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/log/Log.h"

namespace pintalo {

std::unique_ptr<FrameLog> FrameLog::fromEnvironment() {
    const char* file = std::getenv("PINTALO_FRAME_LOG");
    // A variable set to nothing counts as unset.
    if (!file || !*file) return nullptr;
    return open(file);
}

std::unique_ptr<FrameLog> FrameLog::open(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        log::warning("window: cannot write the frame log " + file + " (" + std::strerror(errno) + ")");
        return nullptr;
    }
    std::fprintf(f, "at_ms\tinput_ms\tturn_ms\trender_ms\twork_ms\tpresent_ms\tscreens\tleaves\tbuilt\treused\tstretched\n");
    return std::unique_ptr<FrameLog>(new FrameLog(f));
}

FrameLog::FrameLog(std::FILE* file) : file_(file) {}

FrameLog::~FrameLog() { std::fclose(file_); }

void FrameLog::write(const FrameTimes& f) {
    // The values must stay in the order of the header's columns; the fifth is the sum of the three
    // before it.
    std::fprintf(file_, "%.1f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%d\t%d\t%d\t%d\n", f.atMs, f.inputMs, f.turnMs,
                 f.renderMs, f.workMs(), f.presentMs, f.screens, f.stats.leavesDrawn, f.stats.layersBuilt,
                 f.stats.layersReused, f.stats.layersStretched);
    // Flushed each frame: a run killed or ended by its script keeps every line.
    std::fflush(file_);
}

}  // namespace pintalo
