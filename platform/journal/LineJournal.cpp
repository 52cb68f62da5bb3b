#include "platform/journal/LineJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pintalo {

namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

int openForAppend(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
}

}  // namespace

LineJournal::LineJournal(std::filesystem::path file, std::uintmax_t limitBytes)
    : file_(std::move(file)), limit_(limitBytes) {}

std::filesystem::path LineJournal::olderFile(const std::filesystem::path& file) {
    std::filesystem::path older = file;
    return older.replace_filename(file.stem().string() + ".1" + file.extension().string());
}

// A file that does not end in a line feed ends in a line cut short: it is cut back to the
// end of its last whole line.
bool LineJournal::repairTornEnd(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return true;
    char last = 0;
    if (::pread(fd, &last, 1, st.st_size - 1) != 1) return false;
    if (last == '\n') return true;
    off_t keep = 0;
    std::vector<char> block(64 * 1024);
    for (off_t end = st.st_size; end > 0 && keep == 0;) {
        const off_t start = end > off_t(block.size()) ? end - off_t(block.size()) : 0;
        const ssize_t n = ::pread(fd, block.data(), size_t(end - start), start);
        if (n <= 0) return false;
        for (ssize_t i = n - 1; i >= 0; --i)
            if (block[size_t(i)] == '\n') {
                keep = start + i + 1;
                break;
            }
        end = start;
    }
    return ::ftruncate(fd, keep) == 0;
}

bool LineJournal::append(const std::string& line) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::string text = line;
    text += '\n';

    // Past the limit, the lines so far become the older file.
    struct stat st {};
    if (::lstat(file_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        std::uintmax_t(st.st_size) + text.size() > limit_) {
        if (std::rename(file_.c_str(), olderFile(file_).c_str()) != 0) {
            why_ = std::string("cannot move it aside: ") + std::strerror(errno);
            return false;
        }
        checked_ = true;  // the new file starts empty
    }

    Fd fd(openForAppend(file_));
    if (fd.get() < 0) {
        why_ = std::strerror(errno);
        return false;
    }
    if (!checked_) {
        checked_ = true;
        if (!repairTornEnd(fd.get())) {
            why_ = std::string("cannot mend its last line: ") + std::strerror(errno);
            return false;
        }
    }
    // One write: a line is in the file whole or not at all (a full disk aside).
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd.get(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why_ = std::strerror(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += size_t(n);
    }
    return true;
}

}  // namespace pintalo
