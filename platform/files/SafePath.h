#pragma once
// Resolves a relative path inside a base directory, refusing anything that would leave it.

#include <filesystem>
#include <optional>
#include <string>

namespace pintalo {

// The base joined with the relative path, or nothing when the path is empty, absolute, or has a
// ".." component (the caller logs). "." components are dropped.
std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& base,
                                                   const std::string& relativePath);

}  // namespace pintalo
