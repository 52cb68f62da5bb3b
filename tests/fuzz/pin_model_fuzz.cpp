// Feeds arbitrary bytes to the model file reader of the pin boards (Stick Art and String Art):
// the first byte picks the model asked for (level1 ... level28), the rest is the file. Checks
// what it read the way the boards rely on it (pins within the board's reach, parts named in order, a colour read
// or refused whole), then writes the model back out and reads it again: the same model must
// come back. Fuzz targets link only the platform library, so the reader's sources are
// compiled in here.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "activities/pin_board/PinModelFile.cpp"
#include "activities/string_art/StringColour.cpp"
#include "platform/files/BoardReach.h"
#include "platform/log/Log.h"

namespace {

using namespace pintalo;

constexpr double kBoard = 2160;  // the larger of the two pin boards

bool onBoard(double v) { return pintalo::withinBoardReach(v, kBoard); }

void check(bool ok) {
    if (!ok) __builtin_trap();
}

std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\t': out += "&#9;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string exact(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

std::string render(const std::string& level, const PinModel& model) {
    std::string out = "<dots><" + level + " name=\"" + escaped(model.name) + "\">";
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const std::string tag = "part" + std::to_string(i + 1);
        out += "<" + tag;
        if (model.parts[i].colour) out += " color=\"" + escaped(*model.parts[i].colour) + "\"";
        out += ">";
        for (const Point& p : model.parts[i].pins) out += "<dot xPos=\"" + exact(p.x) + "\" yPos=\"" + exact(p.y) + "\"/>";
        out += "</" + tag + ">";
    }
    return out + "</" + level + "></dots>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (pintalo::log::setQuiet(true), true);
    (void)quiet;
    if (size == 0) return 0;
    const std::string level = "level" + std::to_string(1 + data[0] % 28);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const PinModelRead read = readPinModel(text, level, kBoard);
    check(read.model.has_value() == read.error.empty());
    check(levelNumber(level) == 1 + data[0] % 28);
    if (!read.model) return 0;
    const PinModel& model = *read.model;
    int previous = 0;
    for (const PinPart& part : model.parts) {
        // Parts come in the order of their numbers, each once.
        const int number = std::stoi(part.name.substr(4));
        check(part.name.rfind("part", 0) == 0 && number > previous);
        previous = number;
        for (const Point& p : part.pins) check(onBoard(p.x) && onBoard(p.y));
        // A colour reads whole or not at all, and never beyond six digits.
        if (auto rgb = parseStringColour(part.colour)) check(*rgb <= 0xFFFFFFu);
    }

    // Renumbered without gaps, the same parts come back.
    const PinModelRead again = readPinModel(render(level, model), level, kBoard);
    check(again.model.has_value());
    check(again.model->name == model.name && again.model->parts.size() == model.parts.size());
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const PinPart& a = model.parts[i];
        const PinPart& b = again.model->parts[i];
        check(a.colour == b.colour && a.pins.size() == b.pins.size());
        for (size_t k = 0; k < a.pins.size(); ++k) check(a.pins[k].x == b.pins[k].x && a.pins[k].y == b.pins[k].y);
    }
    return 0;
}
