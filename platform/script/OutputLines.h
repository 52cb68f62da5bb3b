#pragma once
// The headless run's record of outside effects on standard output: one line per effect, fields
// separated by tabs ("sound\tplay\tSounds/pop.mp3", "store\tNAME\tKEY\tVALUE", "FAIL\t3\tWHY").
// A tab or line break inside a field would split the line, so each becomes a space.

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pintalo {

class OutputLines {
public:
    explicit OutputLines(std::ostream& out) : out_(&out) {}

    // Writes the fields as one line and flushes it, so a reader sees effects as they happen.
    void write(std::initializer_list<std::string_view> fields);
    void write(const std::vector<std::string>& fields);

    // Every line written so far (without the line break), for tests and the driver.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void emit(std::string line);

    std::ostream* out_;
    std::vector<std::string> lines_;
};

}  // namespace pintalo
