#pragma once
// The debug-log lines of one package read: each names the package and the document line, and
// a flood of problems in one document is cut short after a while.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace pintalo {

class PackageDiagnostics {
public:
    static constexpr int kMaxLines = 40;

    PackageDiagnostics(std::string packageName, std::string_view documentText);

    // One line: "package NAME: MESSAGE (line N)".
    void report(const std::string& message, pugi::xml_node where = {});
    // Reports only the first time a key is seen (one line per unknown element name).
    void reportOnce(const std::string& key, const std::string& message, pugi::xml_node where = {});
    int reported() const { return reported_; }

    // The 1-based line of a byte offset in the document.
    int lineOf(ptrdiff_t offset) const;

private:
    std::string package_;
    std::vector<size_t> lineStarts_;
    std::set<std::string> seen_;
    int reported_ = 0;
};

}  // namespace pintalo
