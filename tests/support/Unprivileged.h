#pragma once
// Makes a file truly unreadable to the test's own file accesses, even when the tests run as
// root (whose permission checks are waived): while an Unprivileged guard lives, this thread's
// file-system user is an ordinary one, so a mode-000 file gives "permission denied".

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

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

    // Opens a directory tree to the ordinary user, so the code under test may write in it, and
    // puts a copy in place of every symbolic link in it whose target that user cannot read (the
    // shipped assets of a checkout under a folder only its owner may enter): the test holds
    // wherever the checkout lives. Fails, naming the path, when something is left out of reach.
    static ::testing::AssertionResult openToAll(const std::filesystem::path& dir) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(dir, fs::perms::all, ec);
        if (ec) return ::testing::AssertionFailure() << "cannot open " << dir << ": " << ec.message();
        std::vector<fs::path> links;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (it->is_symlink(ec)) {
                links.push_back(it->path());
            } else if (it->is_directory(ec)) {
                fs::permissions(it->path(), fs::perms::all, ec);
            }
            if (ec) return ::testing::AssertionFailure() << "cannot open " << it->path() << ": " << ec.message();
        }
        if (ec) return ::testing::AssertionFailure() << "cannot walk " << dir << ": " << ec.message();
        for (const fs::path& link : links) {
            if (readableByOrdinaryUser(link)) continue;
            const fs::path target = fs::canonical(link, ec);
            if (!ec) fs::remove(link, ec);
            if (!ec) fs::copy(target, link, fs::copy_options::recursive, ec);
            if (!ec) {
                fs::permissions(link, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read, ec);
                if (fs::is_directory(link)) {
                    if (auto inner = openToAll(link); !inner) return inner;
                }
            }
            if (ec || !readableByOrdinaryUser(link))
                return ::testing::AssertionFailure() << link << " stays out of the ordinary user's reach"
                                                     << (ec ? ": " + ec.message() : std::string());
        }
        return ::testing::AssertionSuccess();
    }

    // Whether the ordinary user may open the path for reading (always, when not run as root).
    static bool readableByOrdinaryUser(const std::filesystem::path& path) {
        Unprivileged asUser;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }

private:
    bool dropped_ = false;
};

}  // namespace pintalo::testing
