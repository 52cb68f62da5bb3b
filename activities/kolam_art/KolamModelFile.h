#pragma once
// The model file of Kolam Art, KolamArt.xml:
//
//   <kolamArt>
//     <model no="1" size="25" type="false">
//       <part num="0"><dots>1,2</dots><dots>1,4</dots> ...</part> ...
//     </model> ...
//   </kolamArt>
//
// Chooser button `level` N opens the N-th `model` element; `no` and `num` are not read. A
// model's `size` is the number of rows and of columns of its dot lattice; `type` "true"
// makes the lattice staggered. Each `dots` entry is a row and a column, from 0, joined by a
// comma; the entries of a part, in order, are a path whose consecutive entries are joined by
// strokes.
//
// What the reader does with bad data, each with a line in `problems`:
// - a `size` that is missing, not a whole number, below 2 or above MaxSize: no lattice at all
//   (size 0, no parts);
// - an entry that is not two whole numbers or lies outside the lattice splits its part there:
//   the entries before it and after it become two parts, so no stroke is invented across it;
// - a part (or piece of one) with a single entry draws nothing and is passed over.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pintalo {

struct LatticeDot {
    int row = 0;
    int col = 0;
    bool operator==(const LatticeDot&) const = default;
};

using KolamPath = std::vector<LatticeDot>;

struct KolamModel {
    int size = 0;  // 0: no usable size, no lattice
    bool staggered = false;
    std::vector<KolamPath> parts;  // each with at least two entries
    std::vector<std::string> problems;

    bool hasLattice() const { return size >= 2; }
    // The entries of all parts together.
    int totalDots() const;
};

struct KolamModelFile {
    // Bigger lattices would make tens of thousands of dots.
    static constexpr int MaxSize = 100;

    std::vector<KolamModel> models;
    std::string error;  // empty when the text parsed as a model file

    bool ok() const { return error.empty(); }
    static KolamModelFile parse(std::string_view text);
    // The model of chooser button `level` n (from 1), or nothing.
    const KolamModel* model(int n) const;
};

// "r,c" as two whole numbers, surrounding blanks allowed; nothing otherwise.
std::optional<LatticeDot> parseDotEntry(std::string_view text);

}  // namespace pintalo
