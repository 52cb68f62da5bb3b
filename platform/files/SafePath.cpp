#include "platform/files/SafePath.h"

#include <cctype>

namespace pintalo {

std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& base,
                                                   const std::string& relativePath) {
    if (relativePath.empty() || relativePath.find('\0') != std::string::npos) return std::nullopt;
    const std::filesystem::path rel(relativePath);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    std::filesystem::path clean;
    for (const auto& part : rel) {
        if (part == "..") return std::nullopt;
        if (part == "." || part.empty()) continue;
        clean /= part;
    }
    // A path such as "./." has only dropped components; joining nothing would hand back the base
    // itself.
    if (clean.empty()) return std::nullopt;
    return base / clean;
}

bool staysInside(const std::filesystem::path& base, const std::filesystem::path& path) {
    return !whyNotInside(base, path);
}

std::optional<std::string> whyNotInside(const std::filesystem::path& base, const std::filesystem::path& path) {
    // Following the links needs a look into every folder along the way; one that refuses it
    // hides where the path leads, which is a fault of its own and is named as such.
    auto unreachable = [](const std::filesystem::path& of, const std::error_code& ec) {
        std::string why = ec.message();
        if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
        return "cannot look into the folders of " + of.string() + ": " + why;
    };
    std::error_code ec;
    const auto realBase = std::filesystem::weakly_canonical(base, ec);
    if (ec) return unreachable(base, ec);
    const auto realPath = std::filesystem::weakly_canonical(path, ec);
    if (ec) return unreachable(path, ec);
    auto b = realBase.begin();
    auto p = realPath.begin();
    for (; b != realBase.end(); ++b, ++p) {
        if (b->empty() && std::next(b) == realBase.end()) break;  // a trailing separator
        if (p == realPath.end() || *p != *b) return "a symbolic link leads out of the storage directory";
    }
    return std::nullopt;
}

}  // namespace pintalo
