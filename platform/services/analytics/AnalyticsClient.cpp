/*
 * Sends each event of a running session to up to three places: the debug log, the output lines and
 * the journal. The active_ flag decides whether an event is taken, and only startSession() and
 * endSession() change it. Callers of journal() hand over the inside of a JSON object, and it adds
 * the time and the braces.
 */
#include "platform/services/analytics/AnalyticsClient.h"

#include <chrono>
#include <ctime>

#include "platform/journal/LineJournal.h"
#include "platform/log/Log.h"
#include "platform/script/OutputLines.h"
#include "platform/store/StoreValue.h"

namespace pintalo {

namespace {

std::string utcNow() {
    auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // The Z in the format promises UTC, hence gmtime_r rather than local time.
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}

}  // namespace

AnalyticsClient::AnalyticsClient(Options options) : options_(std::move(options)) {
    // Filled in here so that journal() can call the clock without checking it.
    if (!options_.clock)
        options_.clock = utcNow;
    if (options_.journal) journal_ = std::make_unique<LineJournal>(*options_.journal, options_.journalLimit);
}

// Defined here, where LineJournal is a complete type, as the unique_ptr needs that to delete it.
AnalyticsClient::~AnalyticsClient() = default;

bool AnalyticsClient::isWellFormedKey(const std::string& apiKey) {
    if (apiKey.size() != 20)
        return false;
    for (char c : apiKey)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

void AnalyticsClient::startSession(const std::string& apiKey) {
    if (active_) {
        log::debug("analytics: a session is already running");
        return;
    }
    // Neither case returns: the key's form affects only what is logged.
    if (apiKey.empty())
        log::debug("analytics: this build has no API key; events are recorded on this device only");
    else if (!isWellFormedKey(apiKey))
        log::debug("analytics: the API key is not 20 upper-case letters and digits");
    active_ = true;
    log::debug("analytics: session started");
    journal("\"session\":\"start\"");
}

void AnalyticsClient::logEvent(const std::string& name, const Parameters& parameters) {
    if (!active_) {
        log::debug("analytics: event \"" + name + "\" outside a session, dropped");
        return;
    }
    if (name.empty()) {
        log::debug("analytics: event without a name, dropped");
        return;
    }
    std::string logLine = "analytics: " + name;
    std::vector<std::string> fields = {"analytics", name};
    std::string params;
    // The output line takes the values alone, so there the order of the parameters tells them
    // apart. Event "open" with page=3 gives the log text "analytics: open page=3", the fields
    // analytics, open, 3, and the JSON parameters {"page":"3"}.
    for (auto& [key, value] : parameters) {
        logLine += " " + key + "=" + value;
        fields.push_back(value);
        if (!params.empty())
            params += ",";
        params += jsonQuote(key) + ":" + jsonQuote(value);
    }
    log::debug(logLine);
    if (options_.lines)
        options_.lines->write(fields);
    journal("\"event\":" + jsonQuote(name) + ",\"parameters\":{" + params + "}");
}

void AnalyticsClient::endSession() {
    // A repeated call writes no second end line.
    if (!active_)
        return;
    active_ = false;
    log::debug("analytics: session ended");
    journal("\"session\":\"end\"");
}

void AnalyticsClient::journal(const std::string& jsonObjectBody) {
    if (!journal_) return;
    const std::string line = "{\"time\":" + jsonQuote(options_.clock()) + "," + jsonObjectBody + "}";
    // Later lines are still tried after a failure; only the message is held back.
    if (!journal_->append(line) && !journalFailed_) {
        journalFailed_ = true;
        log::debug("analytics: cannot append to " + journal_->file().string() + ": " + journal_->why());
    }
}

}  // namespace pintalo
