#pragma once
// The rules of joining a picture's dots, apart from any drawing. A picture is made of parts;
// each part is a chain of dots joined in order from its dot 0, and the parts are independent.
// A part's current dot is the last one reached; a tap joins only the dot after it. A part is
// joined when its last dot is reached, and the picture is complete when every part is.

#include <optional>
#include <vector>

namespace pintalo::connect {

class ConnectRules {
public:
    // The number of dots of each part. A part with no dots counts as joined from the start.
    explicit ConnectRules(std::vector<int> partSizes);

    // Brings each part to its saved number of lines (a missing entry is 0, a larger number is
    // cut to the part's last dot). True when that completes the picture.
    bool restore(const std::vector<int>& joinedLines);

    struct Join {
        bool accepted = false;  // the dot was the next of its part
        bool partDone = false;  // ... and the last of it
        bool modelDone = false; // ... and the picture is complete now
    };
    // A tap on dot `dot` of part `part`.
    Join join(int part, int dot);

    int parts() const { return static_cast<int>(sizes_.size()); }
    int size(int part) const { return sizes_[part]; }
    // The dots reached in a part: 0, 1, ... up to the current dot (`startPointArr`).
    const std::vector<int>& reached(int part) const { return reached_[part]; }
    // The part's current dot while it is not joined yet.
    std::optional<int> current(int part) const;
    bool partDone(int part) const;
    // Parts joined to their last dot (`partcomplete`).
    int partcomplete() const { return partcomplete_; }
    bool complete() const { return totalLines() > 0 && partcomplete_ == parts(); }

    // Lines joined in each part (reached dots - 1), what is saved; and their sums.
    std::vector<int> joinedLines() const;
    int linesJoined() const;
    int totalLines() const;

private:
    std::vector<int> sizes_;
    std::vector<std::vector<int>> reached_;
    int partcomplete_ = 0;
};

}  // namespace pintalo::connect
