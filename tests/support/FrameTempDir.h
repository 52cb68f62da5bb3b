#pragma once
// A fresh temporary directory for one test's assets and storage, removed with everything in
// it when the object goes.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pintalo::testing {

class FrameTempDir {
public:
    FrameTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pintalo-frame-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~FrameTempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    FrameTempDir(const FrameTempDir&) = delete;
    FrameTempDir& operator=(const FrameTempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace pintalo::testing
