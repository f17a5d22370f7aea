#pragma once
// A record that was read must seal and read back to the very same record: the check both
// save harnesses end with.
#include <string>

#include "FuzzCheck.h"
#include "BuildSettings.h"
#include "persistence/JsonSaver.h"
#include "persistence/PlayerCache.h"

inline void CheckRoundTrip(const blockshot::PlayerCache& record) {
    using blockshot::JsonSaver;
    const std::string text = JsonSaver::SerializeObject(record);
    const std::string sealed = JsonSaver::RijndaelEncrypt(text, BuildSettings::kSaveKey);
    const blockshot::PlayerCache again =
        JsonSaver::DeserializeObject<blockshot::PlayerCache>(JsonSaver::RijndaelDecrypt(sealed, BuildSettings::kSaveKey));
    FUZZ_CHECK(JsonSaver::SerializeObject(again) == text, "a resealed record reads back the same");
    FUZZ_CHECK(JsonSaver::RijndaelEncrypt(JsonSaver::SerializeObject(again), BuildSettings::kSaveKey) == sealed,
               "the same record seals to the same file");
}
