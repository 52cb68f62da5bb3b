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
    if (clean.empty()) return std::nullopt;
    return base / clean;
}

}  // namespace pintalo
