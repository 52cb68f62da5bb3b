#pragma once
// The app's two directories: the installation directory (the shipped assets, read only) and the
// storage directory (progress files, saved drawings). Paths given to Files are relative to one
// of the two; a path that would leave its directory is refused with a log line.
//
// Reads come back on a later turn of the app loop (through the MainQueue); a synchronous read is
// there for the few places that need an answer at once. Writes replace the whole file
// atomically: after a crash at any moment the file holds either the old or the new content.
//
// Files the app reads and later rewrites (progress files, saved drawings) follow one rule,
// which Files enforces for every storage path, so each activity only has to tell the states
// apart:
//   - Absent: nothing there; the activity starts fresh and its first save creates the file.
//   - Ok: read whole; the activity parses it.
//   - Unreadable: something is there but could not be read (no permission, an I/O error, a
//     directory in its place, a link leading out of storage). It is not damaged, only out of
//     reach: it is never written over, moved or deleted in this run. The activity plays from
//     scratch; its saves to that path are kept in memory and served to its later reads in the
//     same run (one log line says why). The next start tries the file again.
//   - Unparseable: read, but the activity could not make sense of it. The activity calls
//     markUnparseable(); the next save first renames the file aside ("<name>.unreadable-<time>")
//     and then writes, so nothing a parent might recover is destroyed.
//   - Too large: over kMaxStorageBytes, far beyond the few kilobytes the app writes, so not a
//     file it wrote: it is not read at all (a huge file would take seconds and gigabytes to
//     parse), the read fails with an error saying so, the activity starts fresh and the next
//     save sets the file aside as an unparseable one. An installed file over kMaxInstallBytes
//     is refused the same way (the largest model file shipped is a few hundred kilobytes).
// A save that fails on disk (no space, say) is kept in memory the same way and served to reads
// until a later save reaches the disk.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pintalo {

class MainQueue;

enum class Root { Install, Storage };

enum class ReadStatus { Absent, Ok, Unreadable };

struct ReadResult {
    bool ok = false;
    std::string bytes;
    std::string error;  // empty when ok
    // Something is at the path but could not be read: the file is there, not fresh.
    bool unreadable = false;
    // The content is this run's last save, kept in memory because it could not reach the disk.
    bool fromMemory = false;
    // Not read: the file is larger than any the app reads (see Files).
    bool tooLarge = false;

    ReadStatus status() const {
        return ok ? ReadStatus::Ok : unreadable ? ReadStatus::Unreadable : ReadStatus::Absent;
    }
    // The content as text: the bytes without a leading UTF-8 byte-order mark.
    std::string_view text() const;
};

class Files {
public:
    static constexpr std::uintmax_t kMaxStorageBytes = 4u << 20;
    static constexpr std::uintmax_t kMaxInstallBytes = 16u << 20;

    Files(std::filesystem::path installDir, std::filesystem::path storageDir, MainQueue& queue);

    const std::filesystem::path& installDir() const { return installDir_; }
    const std::filesystem::path& storageDir() const { return storageDir_; }

    // The full path of a relative path under a root, or nothing (logged) when it escapes: a
    // ".." or absolute path, or, in storage, a symbolic link leading out of the directory.
    std::optional<std::filesystem::path> resolve(Root root, const std::string& relativePath) const;

    // Whether anything is at the path (an unreadable file or a directory counts), or a save
    // to it is kept in memory.
    bool exists(Root root, const std::string& relativePath) const;

    // Reads the whole file now and hands the result to `done` on a later step of the app loop,
    // never inside this call.
    void readAsync(Root root, const std::string& relativePath, std::function<void(ReadResult)> done) const;
    ReadResult read(Root root, const std::string& relativePath) const;

    // The caller read the storage file but cannot parse it (logged by the caller): the next
    // write renames it aside first.
    void markUnparseable(const std::string& relativePath) const;

    // Creates a directory (and its parents) under the storage directory.
    bool createDirectories(const std::string& relativePath) const;

    // Replaces a storage file whole: a temporary file in the same directory is written and
    // fsync'd, renamed over the old file, and the directory is fsync'd. Missing parent
    // directories are created. writeText drops a leading byte-order mark, so text files are
    // always UTF-8 without one. True when the content reached the disk; false (logged) when
    // the path is refused, or the content is kept in memory under the rule above.
    bool writeBytes(const std::string& relativePath, std::string_view bytes) const;
    bool writeText(const std::string& relativePath, std::string_view text) const;

    // Renames a damaged storage file aside as "<name>.unreadable-<timestamp>" (never deletes
    // it), so the next start does not trip over it while the data stays recoverable. Returns
    // the new path, or nothing when the file could not be moved.
    std::optional<std::filesystem::path> keepAside(const std::string& relativePath) const;

private:
    // What this run knows of one storage path.
    struct PathState {
        bool unreadable = false;       // never written over in this run
        bool unparseable = false;      // renamed aside before the next write
        std::optional<std::string> unsaved;  // the last save that did not reach the disk
    };
    // A storage path by its syntax alone (links are judged by readStorage and replaceable).
    std::optional<std::filesystem::path> storagePath(const std::string& relativePath) const;
    ReadResult readStorage(const std::filesystem::path& path) const;
    // Marks the path unreadable in this run, with one log line.
    void guardUnreadable(const std::filesystem::path& path, PathState& state, const std::string& why) const;
    // Whether the existing file at `path` (if any) may be replaced; marks it unreadable when not.
    bool replaceable(const std::filesystem::path& path, PathState& state) const;

    std::filesystem::path installDir_;
    std::filesystem::path storageDir_;
    MainQueue& queue_;
    // What this run has learnt of storage paths; reads and writes of a const Files record it.
    mutable std::map<std::string, PathState> paths_;
};

// Atomic whole-file replacement at an absolute path (what Files::writeBytes does once the path
// is resolved). Leftover temporaries of earlier interrupted writes of the same file are removed,
// but only those whose writer is no longer running (the process id in their name, and an
// advisory lock held on them while they are written).
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error = nullptr);

// Renames a file aside as "<name>.<tag>-<timestamp>[-N]"; never overwrites another file.
std::optional<std::filesystem::path> renameAside(const std::filesystem::path& file,
                                                 const std::string& tag);

}  // namespace pintalo
