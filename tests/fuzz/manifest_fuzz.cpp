// Feeds arbitrary bytes to the app's manifest reader as manifest.xml in a temporary install
// directory, read as the app reads it at start: by constructing DeviceInfo. The version it
// gives must carry no surrounding blanks, must be empty when the file is not XML, and the
// file must be left as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/backend/DeviceInfo.h"
#include "platform/files/Files.h"
#include "platform/files/Xml.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

const fs::path& installDir() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "pintalo-manifest-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        std::atexit([] { std::error_code ec; fs::remove_all(installDir(), ec); });
        return fs::path(pattern);
    }();
    return dir;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (pintalo::log::setQuiet(true), true);
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = installDir() / pintalo::DeviceInfo::kManifest;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    pintalo::DeviceInfo device(installDir());
    const std::string& version = device.appVersion();
    if (!version.empty()) {
        check(!blank(version.front()) && !blank(version.back()));
        pintalo::ReadResult asRead{true, std::string(bytes), {}};
        check(pintalo::XmlDocument::parse(asRead.text()).ok());
    }
    check(contents(file) == bytes);
    return 0;
}
