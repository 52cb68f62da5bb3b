/*
 * Joins fields into one tab-separated line, writes it to the stream with a flush and keeps a copy
 * for later reading.
 */
#include "platform/script/OutputLines.h"

namespace pintalo {
namespace {

void appendField(std::string& line, std::string_view field, bool first) {
    if (!first) line += '\t';
    // Each break character becomes one space, so "a\tb" stays a single field, "a b".
    for (char c : field) line += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
}

}  // namespace

void OutputLines::write(std::initializer_list<std::string_view> fields) {
    std::string line;
    bool first = true;
    for (auto f : fields) {
        appendField(line, f, first);
        first = false;
    }
    emit(std::move(line));
}

void OutputLines::write(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) appendField(line, fields[i], i == 0);
    emit(std::move(line));
}

void OutputLines::emit(std::string line) {
    *out_ << line << '\n';
    out_->flush();
    lines_.push_back(std::move(line));
}

}  // namespace pintalo
