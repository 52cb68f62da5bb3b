/*
 * Creates a small storage file when it is absent, then reads it through the scope as a step that
 * ends in the caller's callback.
 */
#include "activities/polygon_art/PlaceholderFile.h"

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace pintalo::polygon {

void PlaceholderFile::ensureExists() const {
    if (files_.exists(Root::Storage, kPath)) return;
    files_.createDirectories("SavedData");
    files_.writeText(kPath, kPlaceholder);
}

void PlaceholderFile::read(Scope& scope, std::function<void()> done) const {
    ensureExists();
    scope.read(files_, Root::Storage, kPath, [done = std::move(done)](ReadResult result) {
        // Only an unreadable file is logged; other failures pass silently.
        if (!result.ok && result.unreadable) log::debug("onError : " + result.error);
        done();
    });
}

}  // namespace pintalo::polygon
