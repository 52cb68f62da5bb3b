#pragma once
// How far the child got in every Connect the Dots picture, kept in
// SavedData/ConnectTheDotsSaveState.xml:
//
//   <dots>
//     <levels>
//       <level3>
//         <part1>4</part1>
//         <part2>0</part2>
//       </level3>
//     </levels>
//   </dots>
//
// One element per model ever saved, named after its chooser button, holding per part the
// number of lines joined. The file is read once when the activity starts (created as an empty
// `levels` when there is none) and then kept in memory; every save writes it whole.
//
// A file that does not parse, or cannot be read, is logged with "onError : " and every model
// starts from scratch; the storage rule of Files keeps an unreadable file where it is and
// renames an unparseable one aside before the next save replaces it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pintalo {
class Files;
class Scope;
}  // namespace pintalo

namespace pintalo::connect {

// The file's content, as plain data.
class SavedLevels {
public:
    // Nothing when the text does not parse (the reason in `error`). Entries that are not whole
    // numbers read as 0.
    static std::optional<SavedLevels> parse(std::string_view text, std::string* error = nullptr);
    // The file's bytes: UTF-8, no declaration, two spaces a level.
    std::string render() const;

    // Lines joined per part of a model that has a saved element with parts; nothing else.
    std::optional<std::vector<int>> partsOf(const std::string& level) const;
    // Replaces the model's parts (the model's element is made when missing).
    void setParts(const std::string& level, const std::vector<int>& joined);

private:
    struct Level {
        std::string name;
        std::vector<std::pair<std::string, int>> parts;
    };
    std::vector<Level> levels_;
};

class ConnectSaveFile {
public:
    static constexpr const char* kPath = "SavedData/ConnectTheDotsSaveState.xml";

    explicit ConnectSaveFile(const Files& files) : files_(files) {}

    // Creates the file when it is not there, else reads it; `done` runs once it is known,
    // through `scope`.
    void load(Scope& scope, std::function<void()> done);
    bool loaded() const { return loaded_; }

    const SavedLevels& levels() const { return levels_; }
    // Sets the model's parts and writes the whole file.
    void save(const std::string& level, const std::vector<int>& joined);

private:
    const Files& files_;
    SavedLevels levels_;
    bool loaded_ = false;
};

}  // namespace pintalo::connect
