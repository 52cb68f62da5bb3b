#pragma once
// Per-model progress numbers and completed marks of one activity, kept in
// SavedData/<Activity>_SaveState.xml in the storage directory:
//
//   <dots>
//     <completed>0,3,0,0,0</completed>
//     <icons>true,0,0,0,0</icons>
//   </dots>
//
// Entries are in chooser-number order (entry 1 is level1). Reads complete on a later step;
// writes replace the file whole, atomically. A file that does not parse is logged with
// "onError : ", counts as all models fresh, and is renamed aside before the next write; one
// that is there but cannot be read counts as fresh and is never written over in this run
// (Files keeps the saves in memory), so nothing a parent might want to recover is destroyed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scope/Scope.h"

namespace pintalo {

class Files;

class ProgressFile {
public:
    enum class Lists { CompletedAndIcons, CompletedOnly };

    ProgressFile(Files& files, const std::string& activityName, int models,
                 Lists lists = Lists::CompletedAndIcons);

    const std::string& relativePath() const { return path_; }

    // Writes one "0" entry per model in each list when the file does not exist yet.
    void createIfMissing();
    // Reads `icons` into modelCompleteArr; `done` runs on a later step.
    void readMarks(std::function<void()> done);
    // Reads `completed` into completedArr, lengthened with "0" to one entry per model.
    void readProgress(std::function<void()> done);
    bool progressRead() const { return progressRead_; }

    // The model's progress number (index from 0); 0 when missing, empty or not a number.
    int progressOf(int model) const;
    // Whether the model's mark is exactly "true".
    bool isCompleted(int model) const;

    void setProgress(int model, int value);
    // The model's progress set to 0 and written (a confirmed reset). When nothing has been
    // read yet, the lists are read first, so the other models' entries are kept.
    void resetProgressOf(int model);
    // Sets the mark to "true", but only where the list already has an entry at that position.
    void markCompleted(int model);

    // Replaces the file with both lists in full. False when it did not reach the disk (logged;
    // the content is then kept in memory for this run's later reads).
    bool write();

    std::vector<std::string> completedArr;
    std::vector<std::string> modelCompleteArr;

private:
    struct Parsed {
        bool ok = false;
        std::vector<std::string> completed;
        std::vector<std::string> icons;
    };
    Parsed parse(const ReadResult& read);
    std::string render() const;

    Files& files_;
    std::string path_;
    int models_;
    Lists lists_;
    bool progressRead_ = false;
    bool tooLargeSaid_ = false;  // a file too large to be ours is logged once, not at every read
    // The reads on their way: one that comes back after the file object is gone (the child
    // left the activity first) does nothing.
    Scope reads_;
};

// Splits a comma-separated list; an empty text gives an empty list.
std::vector<std::string> splitList(const std::string& text);
std::string joinList(const std::vector<std::string>& items);

}  // namespace pintalo
