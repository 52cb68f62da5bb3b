#pragma once
// Doodle Art on the real shell with the shipped assets (see TracingSession), and the
// progress file it writes.

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "activities/doodle_art/DoodleArt.h"
#include "activities/doodle_art/DoodleArtSettings.h"
#include "support/TracingSession.h"

namespace pintalo::testing {

struct DoodleSessionOptions : TracingSessionOptions {
    DoodleSessionOptions() { seed = 5; }
};

class DoodleSession : public TracingSession<DoodleArt> {
public:
    explicit DoodleSession(DoodleSessionOptions options = {}) : TracingSession(std::move(options), doodle::kName, doodle::kFigureFile) {}

    // The marks are read before the chooser shows.
    void enter() { TracingSession::enter(100); }

    std::string progressText() const {
        std::ifstream in(storageDir() / "SavedData" / "DoodleArt_SaveState.xml");
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
};

}  // namespace pintalo::testing
