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

// Whether `path`, with every symbolic link along it followed, stays inside `base` (itself
// taken with its links followed). A path whose last parts do not exist yet is judged by the
// parts that do.
bool staysInside(const std::filesystem::path& base, const std::filesystem::path& path);

// Nothing when `path` stays inside `base` (as staysInside); otherwise why not, for the log: a
// symbolic link that leads out, or a folder along the path that cannot be looked into
// ("permission denied", an I/O error), which says nothing of where the path leads.
std::optional<std::string> whyNotInside(const std::filesystem::path& base, const std::filesystem::path& path);

}  // namespace pintalo
