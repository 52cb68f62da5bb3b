#pragma once
// The text of a file shipped in assets/, for tests that check what the app ships.

#include <fstream>
#include <sstream>
#include <string>

namespace pintalo::test {

inline std::string shippedFile(const std::string& name) {
    std::ifstream in(std::string(PINTALO_ASSETS_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// How many times `what` occurs in `text`.
inline int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace pintalo::test
