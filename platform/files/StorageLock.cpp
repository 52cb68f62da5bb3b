/*
 * Takes a non-blocking flock on a file in the storage directory and keeps its descriptor open for
 * the object's life, since the lock ends once it is closed.
 */
#include "platform/files/StorageLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pintalo {

StorageLock::StorageLock(const std::filesystem::path& storageDir) {
    const std::string file = (storageDir / FileName).string();
    // An existing lock file is opened as it is: a second start must not touch the storage.
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // Without O_EXCL, two first starts racing here open the same file, and flock then picks one of
    // them.
    if (fd_ < 0 && errno == ENOENT) {
        std::error_code ec;
        std::filesystem::create_directories(storageDir, ec);
        fd_ = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    }
    if (fd_ < 0) {
        why_ = "cannot open " + file + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    // Saved before close(), which may change errno.
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
        state_ = State::InUse;
        return;
    }
    why_ = "cannot lock " + file + ": " + std::strerror(error);
}

StorageLock::~StorageLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace pintalo
