#include "platform/sound/Mp3Duration.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace pintalo {

namespace {

struct FrameHeader {
    int length = 0;           // bytes, header included
    int samples = 0;          // samples per channel in the frame
    int sampleRate = 0;
    int sideInfo = 0;         // layer III side information size, where a Xing header follows
};

// kbit/s by [MPEG-1?][layer 1..3][index]
constexpr int kBitrates[2][3][16] = {
    {  // MPEG-2 and 2.5
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
    },
    {  // MPEG-1
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    },
};
constexpr int kSampleRates[3] = {44100, 48000, 32000};  // MPEG-1; halved for 2, quartered for 2.5

std::optional<FrameHeader> parseHeader(const unsigned char* p) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
    const int version = (p[1] >> 3) & 3;  // 0: 2.5, 1: reserved, 2: 2, 3: 1
    const int layerBits = (p[1] >> 1) & 3;  // 1: III, 2: II, 3: I
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    const int mode = p[3] >> 6;  // 3: mono
    if (version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return std::nullopt;  // reserved values, or free format (no length to walk by)
    }
    const bool mpeg1 = version == 3;
    const int layer = 4 - layerBits;
    FrameHeader h;
    h.sampleRate = kSampleRates[rateIndex] / (mpeg1 ? 1 : (version == 2 ? 2 : 4));
    const int bitrate = kBitrates[mpeg1 ? 1 : 0][layer - 1][bitrateIndex] * 1000;
    if (layer == 1) {
        h.samples = 384;
        h.length = (12 * bitrate / h.sampleRate + padding) * 4;
    } else if (layer == 2 || mpeg1) {
        h.samples = 1152;
        h.length = 144 * bitrate / h.sampleRate + padding;
    } else {
        h.samples = 576;
        h.length = 72 * bitrate / h.sampleRate + padding;
    }
    if (layer == 3) h.sideInfo = mpeg1 ? (mode == 3 ? 17 : 32) : (mode == 3 ? 9 : 17);
    if (h.length < 4) return std::nullopt;
    return h;
}

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

std::optional<double> mp3DurationMs(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    size_t pos = 0;
    // ID3v2: "ID3", version, flags, then a 28-bit "syncsafe" size; a footer adds 10 bytes.
    if (size >= 10 && std::memcmp(data, "ID3", 3) == 0) {
        const size_t tag = (size_t(data[6] & 0x7F) << 21) | (size_t(data[7] & 0x7F) << 14) |
                           (size_t(data[8] & 0x7F) << 7) | size_t(data[9] & 0x7F);
        pos = 10 + tag + ((data[5] & 0x10) ? 10 : 0);
    }

    // Find the first frame whose successor is also a frame (or that ends the file), so that a
    // stray 0xFF in junk is not taken for a header.
    std::optional<FrameHeader> first;
    for (; pos + 4 <= size; ++pos) {
        first = parseHeader(data + pos);
        if (!first) continue;
        const size_t next = pos + static_cast<size_t>(first->length);
        if (next == size || (next + 4 <= size && parseHeader(data + next))) break;
        first.reset();
    }
    if (!first) return std::nullopt;

    // A Xing/Info frame carries the frame count of the stream and no audio of its own.
    const size_t tagAt = pos + 4 + static_cast<size_t>(first->sideInfo);
    if (first->sideInfo && tagAt + 12 <= size &&
        (std::memcmp(data + tagAt, "Xing", 4) == 0 || std::memcmp(data + tagAt, "Info", 4) == 0)) {
        const uint32_t flags = bigEndian32(data + tagAt + 4);
        if (flags & 1) {
            const uint32_t frames = bigEndian32(data + tagAt + 8);
            return 1000.0 * double(frames) * first->samples / first->sampleRate;
        }
        pos += static_cast<size_t>(first->length);  // skip it and count the rest
    }

    double ms = 0;
    while (pos + 4 <= size) {
        const auto frame = parseHeader(data + pos);
        if (!frame) break;  // an ID3v1 "TAG", junk, or the end
        if (pos + static_cast<size_t>(frame->length) > size) break;  // truncated last frame
        ms += 1000.0 * frame->samples / frame->sampleRate;
        pos += static_cast<size_t>(frame->length);
    }
    return ms;
}

std::optional<double> mp3FileDurationMs(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream all;
    all << in.rdbuf();
    return mp3DurationMs(all.view());
}

}  // namespace pintalo
