#pragma once
#include <nlohmann/json_fwd.hpp>
#include <span>

#include "desktop/DesktopSettings.h"
#include "persistence/JsonWriter.h"

namespace blockshot {

// One member of settings.json: its name, how it is read and how it is written. `read` returns
// false when the value cannot be this member's (of the wrong kind, or a number out of its
// range, checked before any conversion); the member then keeps its default and the rest of
// the file still counts. A new setting is one more row of kSettingsFields.
// `write` puts the member (its name and value) into the file's object, or nothing when the
// setting is unset.
struct SettingsField {
    const char* name;
    bool (*read)(const nlohmann::json& value, DesktopSettings& settings);
    void (*write)(const DesktopSettings& settings, JsonWriter& out);
};

extern const std::span<const SettingsField> kSettingsFields;

// The whole file's object, its members in name order as every settings file has had them.
void WriteSettings(const DesktopSettings& settings, JsonWriter& out);

}  // namespace blockshot
