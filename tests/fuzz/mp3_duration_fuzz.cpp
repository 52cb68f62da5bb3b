// Feeds arbitrary bytes to the MP3 duration reader the headless sound system times sounds by.
// The answer is either nothing or a finite, non-negative time no longer than the longest a
// frame count can claim; and an ID3v2 tag put in front of the bytes changes nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sound/Mp3Duration.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

// A Xing header can claim 2^32 - 1 frames of 1152 samples at the lowest rate, 8000 Hz.
constexpr double kLongestMs = 1000.0 * 4294967295.0 * 1152 / 8000;

bool same(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto ms = pintalo::mp3DurationMs(bytes);
    if (ms) check(std::isfinite(*ms) && *ms >= 0 && *ms <= kLongestMs);

    if (bytes.substr(0, 3) != "ID3") {
        // A tag of 300 bytes (syncsafe size 2 * 128 + 44) with a footer flag's 10 more.
        for (const bool footer : {false, true}) {
            std::string tagged("ID3\x04\x00", 5);
            tagged += static_cast<char>(footer ? 0x10 : 0x00);
            tagged += std::string("\x00\x00\x02\x2C", 4);
            tagged.append(300 + (footer ? 10 : 0), '\xFF');
            tagged += bytes;
            check(same(pintalo::mp3DurationMs(tagged), ms));
        }
    }
    return 0;
}
