#pragma once
// One running app per storage directory: an exclusive lock on a file in it, which the kernel
// drops when the process ends, however it ends (so a crash leaves no stale lock behind).

#include <filesystem>
#include <string>

namespace pintalo {

class StorageLock {
public:
    enum class State {
        Held,     // this process has the storage
        InUse,    // another running process has it
        Failed,   // the lock could not be tried (see why())
    };

    static constexpr const char* FileName = "pintalo.lock";

    // Tries to take the lock at once; never waits. The directory is made when missing, but
    // nothing is created or written in it when another process holds it.
    explicit StorageLock(const std::filesystem::path& storageDir);
    ~StorageLock();
    StorageLock(const StorageLock&) = delete;
    StorageLock& operator=(const StorageLock&) = delete;

    State state() const { return state_; }
    const std::string& why() const { return why_; }

private:
    int fd_ = -1;
    State state_ = State::Failed;
    std::string why_;
};

}  // namespace pintalo
