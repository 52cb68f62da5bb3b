#pragma once
// Reads and rewrites the saved-drawings file in the app's storage directory. A missing file
// is created with the placeholder word; writes replace it atomically. A file that is not
// readable XML is logged, read as holding no drawings, and kept aside before the next save
// replaces it; one that is there but cannot be read is never written over in this run (the
// saves stay in memory), so that nothing in it is lost.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/copy_the_mosaic/SavedDrawings.h"
#include "platform/scope/Scope.h"

namespace pintalo {
class Files;
struct ReadResult;
}

namespace pintalo::mosaic {

class DrawingFile {
public:
    explicit DrawingFile(Files& files) : files_(files) {}

    // Creates the file with the placeholder when it is missing.
    void ensureExists() const;
    // Reads the file on a later step of the app loop, through `scope`: `done` is not called
    // once the scope has been cleared.
    void read(Scope& scope, std::function<void(SavedDrawings)> done) const;
    // Writes the drawing of the model at `position` (an empty list clears it) and returns
    // whether the file was written.
    bool save(int position, const std::vector<std::string>& values, const std::string& name,
              const std::string& bgColor) const;

private:
    SavedDrawings parsed(const ReadResult& result) const;

    Files& files_;
};

}  // namespace pintalo::mosaic
