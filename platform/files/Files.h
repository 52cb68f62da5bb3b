#pragma once
// The app's two directories: the installation directory (the shipped assets, read only) and the
// storage directory (progress files, saved drawings). Paths given to Files are relative to one
// of the two; a path that would leave its directory is refused with a log line.
//
// Reads come back on a later turn of the app loop (through the MainQueue); a synchronous read is
// there for the few places that need an answer at once. Writes replace the whole file
// atomically: after a crash at any moment the file holds either the old or the new content.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pintalo {

class MainQueue;

enum class Root { Install, Storage };

struct ReadResult {
    bool ok = false;
    std::string bytes;
    std::string error;  // empty when ok

    // The content as text: the bytes without a leading UTF-8 byte-order mark.
    std::string_view text() const;
};

class Files {
public:
    Files(std::filesystem::path installDir, std::filesystem::path storageDir, MainQueue& queue);

    const std::filesystem::path& installDir() const { return installDir_; }
    const std::filesystem::path& storageDir() const { return storageDir_; }

    // The full path of a relative path under a root, or nothing (logged) when it escapes.
    std::optional<std::filesystem::path> resolve(Root root, const std::string& relativePath) const;

    bool exists(Root root, const std::string& relativePath) const;

    // Reads the whole file now and hands the result to `done` on a later step of the app loop,
    // never inside this call.
    void readAsync(Root root, const std::string& relativePath,
                   std::function<void(ReadResult)> done) const;
    ReadResult read(Root root, const std::string& relativePath) const;

    // Creates a directory (and its parents) under the storage directory.
    bool createDirectories(const std::string& relativePath) const;

    // Replaces a storage file whole: a temporary file in the same directory is written and
    // fsync'd, renamed over the old file, and the directory is fsync'd. Missing parent
    // directories are created. writeText drops a leading byte-order mark, so text files are
    // always UTF-8 without one. False (logged) on failure; the old content then stays.
    bool writeBytes(const std::string& relativePath, std::string_view bytes) const;
    bool writeText(const std::string& relativePath, std::string_view text) const;

    // Renames an unreadable storage file aside as "<name>.unreadable-<timestamp>" (never deletes
    // it), so the next start does not trip over it while the data stays recoverable. Returns
    // the new path, or nothing when the file could not be moved.
    std::optional<std::filesystem::path> keepAside(const std::string& relativePath) const;

private:
    std::filesystem::path installDir_;
    std::filesystem::path storageDir_;
    MainQueue& queue_;
};

// Atomic whole-file replacement at an absolute path (what Files::writeBytes does once the path
// is resolved). Leftover temporaries of earlier interrupted writes of the same file are removed.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error = nullptr);

// Renames a file aside as "<name>.<tag>-<timestamp>[-N]"; never overwrites another file.
std::optional<std::filesystem::path> renameAside(const std::filesystem::path& file,
                                                 const std::string& tag);

}  // namespace pintalo
