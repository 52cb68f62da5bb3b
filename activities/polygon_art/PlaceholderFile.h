#pragma once
// SavedData/PolygonArt_SaveState.xml: a file kept only so that it exists. Each opening makes
// sure it is there (created with the placeholder word, atomically, when nothing is at its
// path), then reads it; its content is never used and nothing else is ever written to it. A
// file that is there but cannot be read is left alone.

#include <functional>

#include "platform/scope/Scope.h"

namespace pintalo {
class Files;
}

namespace pintalo::polygon {

class PlaceholderFile {
public:
    static constexpr const char* kPath = "SavedData/PolygonArt_SaveState.xml";
    static constexpr const char* kPlaceholder = "vesk";

    explicit PlaceholderFile(const Files& files) : files_(files) {}

    void ensureExists() const;
    // Ensures the file, reads it on a later turn of the loop, then runs `done` (through the
    // scope, so not once the scope is cleared), whatever the read found.
    void read(Scope& scope, std::function<void()> done) const;

private:
    const Files& files_;
};

}  // namespace pintalo::polygon
