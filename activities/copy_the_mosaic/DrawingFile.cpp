#include "activities/copy_the_mosaic/DrawingFile.h"

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace pintalo::mosaic {

namespace {

SavedDrawings parsed(const ReadResult& result) {
    if (!result.ok) {
        log::debug("onError : " + result.error);
        return SavedDrawings::parse(SavedDrawings::kPlaceholder);
    }
    SavedDrawings file = SavedDrawings::parse(result.text());
    if (file.state() == SavedDrawings::State::Malformed)
        log::debug(std::string("CopyTheMosaic: ") + SavedDrawings::kPath + " is not readable XML (" + file.error() +
                   "); the drawings start unpainted");
    return file;
}

}  // namespace

void DrawingFile::ensureExists() const {
    if (files_.exists(Root::Storage, SavedDrawings::kPath)) return;
    files_.createDirectories("SavedData");
    files_.writeText(SavedDrawings::kPath, SavedDrawings::kPlaceholder);
}

void DrawingFile::read(std::weak_ptr<bool> alive, std::function<void(SavedDrawings)> done) const {
    ensureExists();
    files_.readAsync(Root::Storage, SavedDrawings::kPath, [alive, done = std::move(done)](ReadResult result) {
        if (alive.expired() || !*alive.lock()) return;
        done(parsed(result));
    });
}

bool DrawingFile::save(int position, const std::vector<std::string>& values, const std::string& name,
                       const std::string& bgColor) const {
    ensureExists();
    SavedDrawings current = parsed(files_.read(Root::Storage, SavedDrawings::kPath));
    if (current.state() == SavedDrawings::State::Malformed) {
        auto aside = files_.keepAside(SavedDrawings::kPath);
        if (!aside) {
            log::debug("CopyTheMosaic: the unreadable drawings file could not be kept aside; it is left as it is");
            return false;
        }
        log::debug("CopyTheMosaic: the unreadable drawings file is kept as " + aside->string());
    }
    return files_.writeText(SavedDrawings::kPath, current.withDrawing(position, values, name, bgColor));
}

}  // namespace pintalo::mosaic
