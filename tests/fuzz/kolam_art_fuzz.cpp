// Feeds arbitrary bytes to Kolam Art's model file reader, checks what it read the way the
// board relies on it (a lattice size in range, every entry inside its lattice, every part a
// stroke or more), plays every model through the walk to its end and walks saved values back
// in, then writes the models out as a model file and reads that again: the same models must
// come back. Fuzz targets link only the platform library, so the reader's sources are
// compiled in here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "activities/kolam_art/KolamModelFile.cpp"
#include "activities/kolam_art/KolamWalk.cpp"
#include "platform/log/Log.h"

namespace {

using namespace pintalo;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

std::string render(const KolamModelFile& file) {
    std::string out = "<kolamArt>";
    for (const KolamModel& m : file.models) {
        if (!m.hasLattice()) {
            out += "<model/>";
            continue;
        }
        out += "<model size=\"" + std::to_string(m.size) + "\" type=\"" + (m.staggered ? "true" : "false") + "\">";
        for (const KolamPath& p : m.parts) {
            out += "<part>";
            for (const LatticeDot& d : p) out += "<dots>" + std::to_string(d.row) + "," + std::to_string(d.col) + "</dots>";
            out += "</part>";
        }
        out += "</model>";
    }
    return out + "</kolamArt>";
}

void play(const KolamModel& m) {
    KolamWalk walk(m.parts);
    check(walk.totalDots() == m.totalDots());
    if (walk.playGame() == KolamWalk::Play::Complete) {
        check(m.parts.empty());
        return;
    }
    int strokes = 0;
    for (int guard = 0; guard <= m.totalDots(); ++guard) {
        check(walk.completedDots() >= 1 && walk.completedDots() < walk.totalDots());
        walk.press();
        ++strokes;
        const auto next = walk.accept();
        if (next == KolamWalk::Stroke::Complete) break;
        if (next == KolamWalk::Stroke::NextPart) check(walk.playGame() == KolamWalk::Play::MarkStroke);
    }
    check(walk.complete() && walk.completedDots() == walk.totalDots() && walk.savedValue() == 0);
    check(strokes == walk.totalDots() - static_cast<int>(m.parts.size()));
    // Any saved value walks back in with something left to draw.
    for (int s : {-1, 0, 1, walk.totalSteps() - 1, walk.totalSteps(), walk.totalSteps() + 7}) {
        KolamWalk back(m.parts);
        int drawn = 0;
        back.restore(s, [&](LatticeDot, LatticeDot) { ++drawn; });
        check(drawn <= strokes);
        check(back.playGame() == KolamWalk::Play::MarkStroke);
        check(back.completedDots() >= 1 && back.completedDots() < back.totalDots());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (log::setQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const KolamModelFile file = KolamModelFile::parse(text);
    if (!file.ok()) {
        check(file.models.empty());
        return 0;
    }
    for (const KolamModel& m : file.models) {
        if (!m.hasLattice()) {
            check(m.size == 0 && m.parts.empty());
            continue;
        }
        check(m.size >= 2 && m.size <= KolamModelFile::MaxSize);
        for (const KolamPath& p : m.parts) {
            check(p.size() >= 2);
            for (const LatticeDot& d : p) check(d.row >= 0 && d.col >= 0 && d.row < m.size && d.col < m.size);
        }
        play(m);
    }
    const KolamModelFile again = KolamModelFile::parse(render(file));
    check(again.ok() && again.models.size() == file.models.size());
    for (size_t k = 0; k < file.models.size(); ++k) {
        const KolamModel& a = file.models[k];
        const KolamModel& b = again.models[k];
        check(a.size == b.size && a.staggered == b.staggered && a.parts == b.parts);
    }
    return 0;
}
