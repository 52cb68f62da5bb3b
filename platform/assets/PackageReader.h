#pragma once
// Reads one asset package, an SVG document, into symbol data (docs/assets.md describes the
// conventions). Problems are logged one line each; a document that is not SVG at all gives
// no package.

#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Package.h"

namespace pintalo {

class TextMeasurer;

// Clips nest at most this many levels deep in anything made from a package (a symbol placing
// a symbol placing a symbol ...): deeper nesting is dropped by the reader with one log line, so
// that making, drawing and dropping a clip never recurses further.
inline constexpr int kMaxClipNesting = 64;

// The package in a file; it is named after the file ("assets/DoodleArt.svg" is "DoodleArt").
// Null, with one log line, when the file cannot be read or is not an SVG document. Translated
// texts are fitted with `measurer` (the current one when null): a reader on another thread
// than the app's brings its own.
std::shared_ptr<Package> readPackageFile(const std::string& path, const TextMeasurer* measurer = nullptr);

// The package in a text, under the given name.
std::shared_ptr<Package> readPackageText(std::string_view text, const std::string& name,
                                         const TextMeasurer* measurer = nullptr);

}  // namespace pintalo
