#include "platform/files/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/files/SafePath.h"
#include "platform/log/Log.h"
#include "platform/queue/MainQueue.h"

namespace pintalo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// substr() clamps to the length, so text shorter than the three-byte mark simply fails the
// comparison and comes back unchanged.
std::string_view withoutBom(std::string_view text) {
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    return text;
}

std::string errnoText(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

// write() may take only part of the bytes, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated. On false, errno still holds the cause for the caller's
// message.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool fsyncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Local time to the second. Two names made within the same second are equal, which is why
// renameAside() tries numbered names after it.
std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &parts);
    return buf;
}

// Whether the process that named a temporary "<prefix><pid>-<n>" may still be running: its
// pid is alive (or cannot be told apart from a live one), or the name carries none we can read.
bool writerMayRun(const std::string& name, const std::string& prefix) {
    const char* digits = name.c_str() + prefix.size();
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(digits, &end, 10);
    if (end == digits || *end != '-' || errno != 0 || pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Whether a writer holds the advisory lock every write takes on its temporary.
bool lockedByWriter(const fs::path& temp) {
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// Removes temporaries that an interrupted write of the same target left behind: only those whose
// writer has gone (its lock free and its process not running), never one another running
// instance of the app is writing now.
void removeStaleTemporaries(const fs::path& dir, const std::string& prefix) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        if (lockedByWriter(it->path()) || writerMayRun(name, prefix)) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

ReadResult unreadable(std::string why) {
    ReadResult result;
    result.unreadable = true;
    result.error = std::move(why);
    return result;
}

ReadResult readWhole(const fs::path& path) {
    ReadResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int err = errno;
        result.error = errnoText("cannot open " + path.string(), err);
        // Gone between the look and the open is absent; anything else means it is there.
        std::error_code ec;
        // symlink_status() looks at the link itself, so a link whose target is missing gives
        // ENOENT on opening but still counts as something there.
        result.unreadable = err != ENOENT || fs::exists(fs::symlink_status(path, ec));
        return result;
    }
    std::ostringstream buffer;
    // An empty file inserts nothing, which sets failbit on buffer and not on in, so it still ends
    // as ok with empty bytes.
    buffer << in.rdbuf();
    if (in.bad()) return unreadable("cannot read " + path.string());
    result.ok = true;
    result.bytes = std::move(buffer).str();
    return result;
}

// A failed read for a regular file over `limit` bytes, which is not read; nothing otherwise.
std::optional<ReadResult> refusedAsTooLarge(const fs::path& path, std::uintmax_t limit) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size <= limit) return std::nullopt;
    ReadResult result;
    result.tooLarge = true;
    result.error = path.string() + " holds " + std::to_string(size) + " bytes, more than the " +
                   std::to_string(limit >> 20) + " MB a file of this app may hold; not read";
    return result;
}

// Whether the file can be opened for reading, without changing it; errno tells why not.
bool openableForReading(const fs::path& path) {
    // Without O_NONBLOCK, opening a pipe that has no writer would block here.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

// The view points into bytes, so it must not outlive this result or a change to it.
std::string_view ReadResult::text() const { return withoutBom(bytes); }

bool writeFileAtomically(const fs::path& target, std::string_view bytes, std::string* error) {
    static std::atomic<unsigned> counter{0};
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = target.filename().string() + ".tmp-";
    removeStaleTemporaries(dir, prefix);
    const fs::path temp =
        dir / (prefix + std::to_string(::getpid()) + "-" + std::to_string(counter++));

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(errnoText("cannot create " + temp.string(), errno));
    // Held until the descriptor closes: another instance sweeping leftovers sees the write is live.
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(errnoText("cannot write " + temp.string(), err));
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return fail(errnoText("cannot close " + temp.string(), err));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return fail(errnoText("cannot replace " + target.string(), err));
    }
    // The rename is durable only once the directory entry is on disk.
    if (!fsyncDirectory(dir)) return fail(errnoText("cannot sync " + dir.string(), errno));
    return true;
}

// With the tag "unreadable", "a.json" becomes "a.json.unreadable-<time>"; if that is taken, "-1"
// is added, then "-2", until a name is free.
std::optional<fs::path> renameAside(const fs::path& file, const std::string& tag) {
    const std::string base = file.filename().string() + "." + tag + "-" + timestamp();
    fs::path aside = file.parent_path() / base;
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = file.parent_path() / (base + "-" + std::to_string(n));
    }
    // link + unlink would refuse to overwrite too, but the exists loop is enough on one thread.
    if (::rename(file.c_str(), aside.c_str()) != 0) return std::nullopt;
    fsyncDirectory(file.parent_path().empty() ? fs::path(".") : file.parent_path());
    return aside;
}

// The queue is held by reference and must outlive this object.
Files::Files(fs::path installDir, fs::path storageDir, MainQueue& queue)
    : installDir_(std::move(installDir)), storageDir_(std::move(storageDir)), queue_(queue) {}

std::optional<fs::path> Files::resolve(Root root, const std::string& relativePath) const {
    const fs::path& base = root == Root::Install ? installDir_ : storageDir_;
    auto path = resolveInside(base, relativePath);
    if (!path) {
        log::debug("files: refusing path outside its directory: \"" + relativePath + "\"");
        return std::nullopt;
    }
    // The storage directory is the app's own: a link in it that leads elsewhere is not followed.
    if (root == Root::Storage) {
        if (const auto why = whyNotInside(storageDir_, *path)) {
            log::debug("files: refusing path \"" + relativePath + "\": " + *why);
            return std::nullopt;
        }
    }
    return path;
}

bool Files::exists(Root root, const std::string& relativePath) const {
    // A link leading out of storage is something there too, though it is never followed.
    const auto path = root == Root::Storage ? storagePath(relativePath) : resolve(root, relativePath);
    if (!path) return false;
    if (root == Root::Storage) {
        const auto known = paths_.find(path->string());
        // A save kept in memory counts as existing even when nothing is on disk, which agrees with
        // what read() returns for the path.
        if (known != paths_.end() && known->second.unsaved) return true;
    }
    std::error_code ec;
    return fs::exists(fs::symlink_status(*path, ec));
}

std::optional<fs::path> Files::storagePath(const std::string& relativePath) const {
    auto path = resolveInside(storageDir_, relativePath);
    if (!path) log::debug("files: refusing path outside its directory: \"" + relativePath + "\"");
    return path;
}

ReadResult Files::read(Root root, const std::string& relativePath) const {
    if (root == Root::Storage) {
        const auto path = storagePath(relativePath);
        if (!path) return unreadable("path outside its directory: " + relativePath);
        return readStorage(*path);
    }
    const auto path = resolve(root, relativePath);
    if (!path) return unreadable("path outside its directory: " + relativePath);
    std::error_code ec;
    if (fs::is_directory(*path, ec)) return unreadable("is a directory: " + path->string());
    if (auto refused = refusedAsTooLarge(*path, kMaxInstallBytes)) {
        refused->unreadable = true;  // the activity reports it as a file it could not read
        return *refused;
    }
    return readWhole(*path);
}

ReadResult Files::readStorage(const fs::path& path) const {
    auto found = paths_.find(path.string());
    if (found != paths_.end()) {
        const PathState& state = found->second;
        if (state.unsaved) {
            ReadResult result;
            result.ok = true;
            result.fromMemory = true;
            result.bytes = *state.unsaved;
            return result;
        }
        if (state.unreadable) return unreadable("could not be read earlier in this run: " + path.string());
    }
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    ReadResult result;
    if (auto why = whyNotInside(storageDir_, path)) {
        result = unreadable(std::move(*why));
    } else if (!fs::exists(status)) {
        result.error = "no such file: " + path.string();
    } else if (!fs::is_regular_file(fs::status(path, ec))) {
        // A directory or a pipe in its place; reading a pipe would wait for ever.
        result = unreadable("not a regular file: " + path.string());
    } else if (auto refused = refusedAsTooLarge(path, kMaxStorageBytes)) {
        // Not a file the app wrote: damaged, so the next save sets it aside.
        result = std::move(*refused);
        paths_[path.string()].unparseable = true;
    } else {
        result = readWhole(path);
    }
    if (result.unreadable) guardUnreadable(path, paths_[path.string()], result.error);
    return result;
}

void Files::guardUnreadable(const fs::path& path, PathState& state, const std::string& why) const {
    // The early return keeps it to one log line per path, with the first reason found.
    if (state.unreadable) return;
    state.unreadable = true;
    log::debug("files: " + path.string() + " is there but cannot be read (" + why +
               "); it is left as it is, and saves to it stay in memory for this run");
}

// Only sets a flag; the file stays in place until the next writeBytes() moves it aside.
void Files::markUnparseable(const std::string& relativePath) const {
    const auto path = storagePath(relativePath);
    if (path) paths_[path->string()].unparseable = true;
}

void Files::readAsync(Root root, const std::string& relativePath, std::function<void(ReadResult)> done) const {
    // The read itself is quick (small files); what callers rely on is that the completion
    // comes on a later step, as it would from a background read.
    auto result = std::make_shared<ReadResult>(read(root, relativePath));
    // The content was fixed at the call, so a write made before done runs does not show in it. The
    // shared pointer lets the closure be copied without copying the bytes, and they are moved out
    // when it runs.
    queue_.post([result, done = std::move(done)] {
        if (done) done(std::move(*result));
    });
}

bool Files::createDirectories(const std::string& relativePath) const {
    const auto path = resolve(Root::Storage, relativePath);
    if (!path) return false;
    std::error_code ec;
    // The return value is also false when the directory already exists, so success is judged by ec
    // and by looking at the path.
    fs::create_directories(*path, ec);
    if (ec || !fs::is_directory(*path)) {
        log::debug("files: cannot create directory " + path->string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool Files::replaceable(const fs::path& path, PathState& state) const {
    if (state.unreadable) return false;
    if (const auto why = whyNotInside(storageDir_, path)) {
        guardUnreadable(path, state, *why);
        return false;
    }
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return true;
    // Something is there that may not have been read: replace it only if it could be read.
    if (!fs::is_regular_file(fs::status(path, ec))) {
        guardUnreadable(path, state, "not a regular file");
    } else if (!openableForReading(path)) {
        const int err = errno;
        if (err == ENOENT && !fs::exists(fs::symlink_status(path, ec))) return true;
        guardUnreadable(path, state, std::strerror(err));
    } else {
        return true;
    }
    return false;
}

bool Files::writeBytes(const std::string& relativePath, std::string_view bytes) const {
    const auto path = storagePath(relativePath);
    if (!path) return false;
    // Creates a blank state on first use. The reference stays valid because std::map does not move
    // its elements on insertion.
    PathState& state = paths_[path->string()];
    // An unreadable file has had its one log line, which says that saves stay in memory.
    if (!replaceable(*path, state)) {
        state.unsaved = std::string(bytes);
        return false;
    }
    if (state.unparseable) {
        std::error_code ec;
        // With nothing on disk there is nothing to move, and trying would fail and block the path
        // for no reason. If a real move fails, the path is guarded so that this save and later
        // ones leave the damaged file alone.
        if (fs::exists(fs::symlink_status(*path, ec)) && !keepAside(relativePath)) {
            guardUnreadable(*path, state, "a damaged file that could not be moved aside");
            state.unsaved = std::string(bytes);
            return false;
        }
        // Cleared only after the move; left set, it would make the next save push the good new
        // file aside.
        state.unparseable = false;
    }
    std::error_code ec;
    // The error is not checked here: if the directory is missing, creating the temporary fails and
    // reports it.
    fs::create_directories(path->parent_path(), ec);
    std::string error;
    if (!writeFileAtomically(*path, bytes, &error)) {
        state.unsaved = std::string(bytes);
        log::debug("files: write failed, old content kept: " + error + "; this save is kept in memory");
        return false;
    }
    // The disk now holds the newest content. A leftover memory copy would hide it, since reads
    // prefer that copy.
    state.unsaved.reset();
    return true;
}

bool Files::writeText(const std::string& relativePath, std::string_view text) const {
    return writeBytes(relativePath, withoutBom(text));
}

// Goes through resolve(), so a path that a link leads out of storage is refused and nothing is
// renamed.
std::optional<fs::path> Files::keepAside(const std::string& relativePath) const {
    const auto path = resolve(Root::Storage, relativePath);
    if (!path) return std::nullopt;
    auto aside = renameAside(*path, "unreadable");
    if (aside) {
        log::debug("files: kept unreadable " + path->string() + " aside as " + aside->string());
    } else {
        log::debug("files: cannot move unreadable " + path->string() + " aside: " +
                   std::strerror(errno));
    }
    return aside;
}

}  // namespace pintalo
