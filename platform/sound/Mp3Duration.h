#pragma once
// The playing time of an MP3 file, found from its frame headers without decoding or an audio
// device (the headless sound system needs it to end sounds on time in virtual time).

#include <filesystem>
#include <optional>
#include <string_view>

namespace pintalo {

// Milliseconds of audio in the bytes of an MPEG audio file (layers I-III, MPEG 1/2/2.5), after
// any ID3v2 tag. Uses the frame count of a Xing/Info header when there is one, else counts the
// frames. Nothing when no run of valid frames is found.
std::optional<double> mp3DurationMs(std::string_view bytes);
std::optional<double> mp3FileDurationMs(const std::filesystem::path& file);

}  // namespace pintalo
