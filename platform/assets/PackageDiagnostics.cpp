/*
 * Writes the problems of one package read to the debug log with their document lines. The
 * constructor indexes where lines start, lineOf() searches that index, and report() stops logging
 * after kMaxLines while it goes on counting.
 */
#include "platform/assets/PackageDiagnostics.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace pintalo {

PackageDiagnostics::PackageDiagnostics(std::string packageName, std::string_view documentText)
    : package_(std::move(packageName)) {
    lineStarts_.push_back(0);
    for (size_t i = 0; i < documentText.size(); ++i)
        if (documentText[i] == '\n') lineStarts_.push_back(i + 1);
}

// Counts the line starts at or before the offset. For "ab\ncd" the starts are 0 and 3, so offset 3
// gives 2; a negative offset gives 0, meaning unknown.
int PackageDiagnostics::lineOf(ptrdiff_t offset) const {
    if (offset < 0) return 0;
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<size_t>(offset));
    return static_cast<int>(it - lineStarts_.begin());
}

void PackageDiagnostics::report(const std::string& message, pugi::xml_node where) {
    ++reported_;
    if (reported_ > kMaxLines) return;
    std::string line = "package " + package_ + ": " + message;
    if (where) {
        if (int n = lineOf(where.offset_debug()); n > 0) line += " (line " + std::to_string(n) + ")";
    }
    if (reported_ == kMaxLines) line += "; further problems in this package are not logged";
    log::debug(line);
}

void PackageDiagnostics::reportOnce(const std::string& key, const std::string& message, pugi::xml_node where) {
    if (!seen_.insert(key).second) return;
    report(message, where);
}

}  // namespace pintalo
