// The record's JSON, sealed by the harness so every input reaches the JSON and record layers:
// whatever is accepted must round-trip; everything else must be a SaveFileError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using blockshot::JsonSaver;
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const std::string sealed = JsonSaver::RijndaelEncrypt(json, BuildSettings::kSaveKey);
    FUZZ_CHECK(JsonSaver::RijndaelDecrypt(sealed, BuildSettings::kSaveKey) == json, "any text unseals to itself");
    blockshot::PlayerCache record;
    try {
        record = JsonSaver::DeserializeObject<blockshot::PlayerCache>(JsonSaver::RijndaelDecrypt(sealed, BuildSettings::kSaveKey));
    } catch (const blockshot::SaveFileError&) {
        return 0;
    }
    CheckRoundTrip(record);
    return 0;
}
