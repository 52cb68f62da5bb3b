// Feeds arbitrary bytes to Polygon Art's model-file reader, then asks it for every model the
// chooser offers. Fuzz targets link only the platform library, so the reader is compiled in.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "activities/polygon_art/PolygonModelFile.cpp"
#include "platform/log/Log.h"

using namespace pintalo::polygon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (pintalo::log::setQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PolygonModelFile file = PolygonModelFile::parse(text);
    if (!file.ok() && (file.error().empty() || !file.names().empty())) __builtin_trap();
    if (file.ok() && !file.error().empty()) __builtin_trap();
    for (int k = -1; k <= 5; ++k) {
        auto name = file.nameOf(k);
        const bool inside = k >= 0 && k < static_cast<int>(file.names().size());
        if (name.has_value() != inside) __builtin_trap();
        if (name && *name != file.names()[k]) __builtin_trap();
    }
    return 0;
}
