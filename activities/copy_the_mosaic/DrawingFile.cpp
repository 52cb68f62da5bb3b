/*
 * Loads the saved drawings and rewrites them one model at a time. Both directions go through the
 * same parsing step, which turns a failed or malformed read into the placeholder's content, so
 * callers get a value to work with and no error to handle. A save rereads the file first and
 * builds the new text from what it holds at that moment, not from an earlier read.
 */
#include "activities/copy_the_mosaic/DrawingFile.h"

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace pintalo::mosaic {

SavedDrawings DrawingFile::parsed(const ReadResult& result) const {
    if (!result.ok) {
        log::debug("onError : " + result.error);
        return SavedDrawings::parse(SavedDrawings::kPlaceholder);
    }
    SavedDrawings file = SavedDrawings::parse(result.text());
    if (file.state() == SavedDrawings::State::Malformed) {
        log::debug(std::string("CopyTheMosaic: ") + SavedDrawings::kPath + " is not readable XML (" + file.error() +
                   "); the drawings start unpainted and the file is kept aside at the next save");
        files_.markUnparseable(SavedDrawings::kPath);
        // What the next save rewrites: the other models' drawings are gone with the damage.
        return SavedDrawings::parse(SavedDrawings::kPlaceholder);
    }
    return file;
}

void DrawingFile::ensureExists() const {
    if (files_.exists(Root::Storage, SavedDrawings::kPath)) return;
    files_.createDirectories("SavedData");
    files_.writeText(SavedDrawings::kPath, SavedDrawings::kPlaceholder);
}

void DrawingFile::read(Scope& scope, std::function<void(SavedDrawings)> done) const {
    ensureExists();
    // The callback captures this, so the DrawingFile has to outlive the pending read, or the scope
    // must be cleared before it goes.
    scope.read(files_, Root::Storage, SavedDrawings::kPath,
               [this, done = std::move(done)](ReadResult result) { done(parsed(result)); });
}

bool DrawingFile::save(int position, const std::vector<std::string>& values, const std::string& name,
                       const std::string& bgColor) const {
    ensureExists();
    const SavedDrawings current = parsed(files_.read(Root::Storage, SavedDrawings::kPath));
    return files_.writeText(SavedDrawings::kPath, current.withDrawing(position, values, name, bgColor));
}

}  // namespace pintalo::mosaic
