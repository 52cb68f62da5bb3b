#include "platform/files/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/backend/MainQueue.h"
#include "platform/files/SafePath.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view withoutBom(std::string_view text) {
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    return text;
}

std::string errnoText(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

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

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &parts);
    return buf;
}

// Removes temporaries that an interrupted write of the same target left behind.
void removeStaleTemporaries(const fs::path& dir, const std::string& prefix) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0) fs::remove(it->path(), ec);
    }
}

ReadResult readWhole(const fs::path& path) {
    ReadResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = errnoText("cannot open " + path.string(), errno);
        return result;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        result.error = "cannot read " + path.string();
        return result;
    }
    result.ok = true;
    result.bytes = std::move(buffer).str();
    return result;
}

}  // namespace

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

Files::Files(fs::path installDir, fs::path storageDir, MainQueue& queue)
    : installDir_(std::move(installDir)), storageDir_(std::move(storageDir)), queue_(queue) {}

std::optional<fs::path> Files::resolve(Root root, const std::string& relativePath) const {
    const fs::path& base = root == Root::Install ? installDir_ : storageDir_;
    auto path = resolveInside(base, relativePath);
    if (!path) log::debug("files: refusing path outside its directory: \"" + relativePath + "\"");
    return path;
}

bool Files::exists(Root root, const std::string& relativePath) const {
    const auto path = resolve(root, relativePath);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

ReadResult Files::read(Root root, const std::string& relativePath) const {
    const auto path = resolve(root, relativePath);
    if (!path) return ReadResult{false, {}, "path outside its directory: " + relativePath};
    std::error_code ec;
    if (fs::is_directory(*path, ec)) return ReadResult{false, {}, "is a directory: " + path->string()};
    return readWhole(*path);
}

void Files::readAsync(Root root, const std::string& relativePath,
                      std::function<void(ReadResult)> done) const {
    // The read itself is quick (small files); what callers rely on is that the completion
    // comes on a later step, as it would from a background read.
    auto result = std::make_shared<ReadResult>(read(root, relativePath));
    queue_.post([result, done = std::move(done)] {
        if (done) done(std::move(*result));
    });
}

bool Files::createDirectories(const std::string& relativePath) const {
    const auto path = resolve(Root::Storage, relativePath);
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(*path, ec);
    if (ec || !fs::is_directory(*path)) {
        log::debug("files: cannot create directory " + path->string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool Files::writeBytes(const std::string& relativePath, std::string_view bytes) const {
    const auto path = resolve(Root::Storage, relativePath);
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(path->parent_path(), ec);
    std::string error;
    if (!writeFileAtomically(*path, bytes, &error)) {
        log::debug("files: write failed, old content kept: " + error);
        return false;
    }
    return true;
}

bool Files::writeText(const std::string& relativePath, std::string_view text) const {
    return writeBytes(relativePath, withoutBom(text));
}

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
