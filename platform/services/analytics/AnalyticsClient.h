#pragma once
// The analytics client. Nothing leaves the device: a session is started with the service's
// API key, and every event (a name and its parameters) goes to the debug log, to an
// "analytics\tNAME\tVALUE…" output line when the run records its effects, and, when a
// journal file is given, as one JSON line appended to that file, so that a parent can read
// exactly what is recorded. The journal is kept to 1 MB, with the lines before in
// NAME.1.jsonl (see LineJournal).
//
// The API key is checked for its form and then forgotten: it is never logged, printed,
// kept or written to the journal.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pintalo {

class LineJournal;
class OutputLines;

class AnalyticsClient {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    struct Options {
        OutputLines* lines = nullptr;                  // headless record, or null
        std::optional<std::filesystem::path> journal;  // JSON-lines file, or none
        // Wall-clock time for the journal, as ISO 8601 text (replaceable for tests).
        std::function<std::string()> clock;
        std::uintmax_t journalLimit = 1024 * 1024;  // bytes, before the lines so far move aside
    };

    explicit AnalyticsClient(Options options);
    ~AnalyticsClient();

    // A key has 20 characters, upper-case letters and digits; another form is logged (the
    // key itself is not) and the session runs locally all the same.
    void startSession(const std::string& apiKey);
    // Events outside a session are dropped with a log line.
    void logEvent(const std::string& name, const Parameters& parameters);
    void endSession();

    bool sessionActive() const { return active_; }

    static bool isWellFormedKey(const std::string& apiKey);

private:
    void journal(const std::string& jsonObjectBody);

    Options options_;
    std::unique_ptr<LineJournal> journal_;
    bool active_ = false;
    bool journalFailed_ = false;  // logged once
};

}  // namespace pintalo
