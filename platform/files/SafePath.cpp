/*
 * Guards paths in two ways: resolveInside judges the text of a relative path without looking at
 * the disk, and staysInside follows the links on disk, so it also catches a link that leads out.
 */
#include "platform/files/SafePath.h"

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
    std::error_code ec;
    const auto realBase = std::filesystem::weakly_canonical(base, ec);
    if (ec) return false;
    const auto realPath = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    auto b = realBase.begin();
    auto p = realPath.begin();
    // Whole components are compared, not characters, so base "/a/b" does not accept "/a/bc".
    for (; b != realBase.end(); ++b, ++p) {
        if (b->empty() && std::next(b) == realBase.end()) break;  // a trailing separator
        if (p == realPath.end() || *p != *b) return false;
    }
    return true;
}

}  // namespace pintalo
