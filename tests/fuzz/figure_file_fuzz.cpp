// Feeds arbitrary bytes to the figure file reader of the tracing activities, checks what it
// read the way the boards rely on it, then writes the models back out as a figure file and
// reads that again: the same models must come back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "activities/figure_tracing/FigureFile.h"
#include "platform/files/BoardReach.h"
#include "platform/log/Log.h"

namespace {

using pintalo::FigureFile;
using pintalo::FigureModel;
using pintalo::FigurePart;

constexpr double kBoard = 480;  // the larger of the two tracing boards

bool onBoard(double v) { return pintalo::withinBoardReach(v, kBoard); }

// Traps instead of using assert, so a failed check still stops the process in a build with NDEBUG,
// and the fuzzer records the input as a crash.
void check(bool ok) {
    if (!ok) __builtin_trap();
}

// Works in one pass, so the ampersand of an entity just added is not escaped again. Tab, newline
// and carriage return go out as character references because an XML parser may turn the raw
// characters into spaces inside an attribute.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\t': out += "&#9;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            default: out += c;
        }
    }
    return out;
}

// Seventeen significant digits are enough for a double to read back as the same value, which
// sameParts needs since it compares without tolerance.
std::string exact(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

// Part tags are numbered from the position in the list, starting at part1, and an empty part still
// gets its element, so the count and order can be compared after the second read.
std::string render(const FigureFile& file) {
    std::string out = "<CircuitArt>";
    for (const FigureModel& m : file.models) {
        out += "<dots name=\"" + escaped(m.name) + "\" x=\"" + std::to_string(m.x) + "\" y=\"" +
               std::to_string(m.y) + "\">";
        for (size_t i = 0; i < m.parts.size(); ++i) {
            const std::string tag = "part" + std::to_string(i + 1);
            out += "<" + tag + ">";
            for (const auto& p : m.parts[i]) out += "<dot xPos=\"" + exact(p.x) + "\" yPos=\"" + exact(p.y) + "\"/>";
            out += "</" + tag + ">";
        }
        out += "</dots>";
    }
    return out + "</CircuitArt>";
}

bool sameParts(const FigurePart& a, const FigurePart& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (pintalo::log::setQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const FigureFile file = FigureFile::parse(text, kBoard);
    if (!file.ok()) {
        check(file.models.empty());
        return 0;
    }
    for (const FigureModel& m : file.models) {
        check(m.x >= -1000000 && m.x <= 1000000 && m.y >= -1000000 && m.y <= 1000000);
        int segments = 0;
        size_t traceable = 0;
        for (const auto& part : m.parts) {
            for (const auto& p : part) check(onBoard(p.x) && onBoard(p.y));
            // A part with n points has n - 1 segments: parts of 4, 1 and 0 points give 3 segments
            // and 1 traceable part. Without this guard the empty part would count as -1.
            if (part.size() >= 2) {
                segments += static_cast<int>(part.size()) - 1;
                ++traceable;
            }
        }
        check(pintalo::segmentCount(m.parts) == segments);
        const auto parts = pintalo::traceableParts(m.parts);
        check(parts.size() == traceable);
        for (const auto& part : parts) check(part.size() >= 2);
    }

    const FigureFile again = FigureFile::parse(render(file), kBoard);
    // The counts must match before the loop below, which indexes both lists with the same k.
    check(again.ok() && again.models.size() == file.models.size());
    for (size_t k = 0; k < file.models.size(); ++k) {
        const FigureModel& a = file.models[k];
        const FigureModel& b = again.models[k];
        // Comparing the part counts here keeps b.parts[i] in range on the next line.
        check(a.name == b.name && a.x == b.x && a.y == b.y && a.parts.size() == b.parts.size());
        for (size_t i = 0; i < a.parts.size(); ++i) check(sameParts(a.parts[i], b.parts[i]));
    }
    return 0;
}
