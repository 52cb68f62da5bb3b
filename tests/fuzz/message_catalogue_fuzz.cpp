// The reader of compiled message catalogues (.mo files shipped in share/locale): any bytes
// give a catalogue or a refusal, never a read outside them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/i18n/MessageCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto catalogue = pintalo::MessageCatalogue::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (catalogue) catalogue->find("Doodle Art");
    return 0;
}
