#pragma once
// A text file that lines are appended to, kept to a size: when the next line would take it
// past the limit, the file becomes NAME.1.EXT (replacing the older one) and a new file is
// begun. Each line goes out in one write, whole, and a line left torn by a crash or a power
// cut (the file not ending in a line feed) is cut off before the next line is appended, so a
// reader never meets half a line. The file is never reached through a symbolic link: one put
// in its place could make the app append to any file the user can write.
//
// It writes nothing to the debug log itself (the debug log is one of its users); a failure is
// returned, with its reason, for the caller to report.

#include <cstdint>
#include <filesystem>
#include <string>

namespace pintalo {

class LineJournal {
public:
    static constexpr std::uintmax_t kDefaultLimit = 1024 * 1024;

    explicit LineJournal(std::filesystem::path file, std::uintmax_t limitBytes = kDefaultLimit);

    // Appends `line` and a line feed; false (with why()) when the file cannot be written.
    bool append(const std::string& line);
    const std::string& why() const { return why_; }

    const std::filesystem::path& file() const { return file_; }
    // Where the older lines go: "analytics.jsonl" -> "analytics.1.jsonl".
    static std::filesystem::path olderFile(const std::filesystem::path& file);

private:
    bool repairTornEnd(int fd);

    std::filesystem::path file_;
    std::uintmax_t limit_;
    bool checked_ = false;  // the torn end is looked for once per run
    std::string why_;
};

}  // namespace pintalo
