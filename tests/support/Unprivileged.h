#pragma once
// Makes a file truly unreadable to the test's own file accesses, even when the tests run as
// root (whose permission checks are waived): while an Unprivileged guard lives, this thread's
// file-system user is an ordinary one, so a mode-000 file gives "permission denied".

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace pintalo::testing {

class Unprivileged {
public:
    static constexpr uid_t kNobody = 65534;

    Unprivileged() {
        if (::geteuid() == 0) {
            ::setfsuid(kNobody);
            ::setfsgid(kNobody);
            dropped_ = true;
        }
    }
    ~Unprivileged() {
        if (dropped_) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    // Opens a directory tree to the ordinary user, so the code under test may write in it.
    static void openToAll(const std::filesystem::path& dir) {
        std::filesystem::permissions(dir, std::filesystem::perms::all);
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
            if (e.is_directory()) std::filesystem::permissions(e.path(), std::filesystem::perms::all);
        }
    }

private:
    bool dropped_ = false;
};

}  // namespace pintalo::testing
