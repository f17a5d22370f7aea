// Save file bytes as the game reads them: Base64, AES, JSON, record. Whatever is accepted
// must round-trip; everything else must be a SaveFileError, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using blockshot::JsonSaver;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    blockshot::PlayerCache record;
    try {
        record = JsonSaver::DeserializeObject<blockshot::PlayerCache>(JsonSaver::RijndaelDecrypt(bytes, BuildSettings::kSaveKey));
    } catch (const blockshot::SaveFileError&) {
        return 0;
    }
    CheckRoundTrip(record);
    return 0;
}
