#include "persistence/PlayerCache.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "core/Saturating.h"
#include "persistence/JsonWriter.h"

namespace blockshot {

void PlayerCache::SaveData(const std::vector<AttributeData>& attributes, const std::vector<SuitData>& suits) {
    m_listPlayerAttribute.clear();
    for (const AttributeData& row : attributes) m_listPlayerAttribute.push_back({row.name, row.level, row.expend});
    m_listPlayerSuit.clear();
    for (const SuitData& row : suits) {
        m_listPlayerSuit.push_back({row.name, row.progress, row.deblocking, row.dressing});
    }
}

void PlayerCache::LoadData(std::vector<AttributeData>& attributes, std::vector<SuitData>& suits) const {
    for (AttributeData& row : attributes) {
        for (const PlayerAttribute& saved : m_listPlayerAttribute) {
            if (saved.name != row.name) continue;
            row.level = saved.level;
            row.expend = saved.expend;
            break;
        }
    }
    for (SuitData& row : suits) {
        for (const PlayerSuit& saved : m_listPlayerSuit) {
            if (saved.name != row.name) continue;
            row.progress = saved.progress;
            row.deblocking = saved.deblocking;
            row.dressing = saved.dressing;
            break;
        }
    }
}

namespace {

[[noreturn]] void WrongKind(const nlohmann::json& value, const char* name, const char* expected) {
    throw nlohmann::json::type_error::create(302, std::string("member ") + name + " must be " + expected, &value);
}

// Whether a number fits a float is decided by rounding to float: the shortest text of the
// largest float ("3.4028235e38") reads as a double a little above it and still rounds to it.
// From halfway to the next power of two on, a double rounds to infinity.
constexpr double kRoundsToInfinity = 0x1.ffffffp+127;

template <class T>
void ReadMember(const nlohmann::json& j, const char* name, T& field) {
    const auto it = j.find(name);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, float>) {
        // A hand-edited number beyond the float range must not reach the conversion.
        if (!it->is_number() || !(std::fabs(it->get<double>()) < kRoundsToInfinity)) {
            WrongKind(*it, name, "a number within the float range");
        }
        constexpr double kMax = std::numeric_limits<float>::max();
        field = static_cast<float>(std::clamp(it->get<double>(), -kMax, kMax));
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        // Unsigned first: is_number_integer() holds for unsigned numbers too, and 2^64 - 1
        // read as a signed one is -1.
        bool fits = false;
        if (it->is_number_unsigned()) {
            fits = it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
        } else if (it->is_number_integer()) {
            const std::int64_t value = it->get<std::int64_t>();
            fits = value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
        }
        if (!fits) WrongKind(*it, name, "a whole number within 32 bits");
        field = static_cast<std::int32_t>(it->get<std::int64_t>());
    } else {
        it->get_to(field);
    }
}

// Floats go into the JSON as the double of the very same value, so the text reads back to
// the same 32-bit float whatever digits the writer picks. Never infinity or NaN: the writer
// would put null there, and the next start would set the whole record aside.
double Written(float value) { return static_cast<double>(Saturated(value)); }

void RequireObject(const nlohmann::json& j, const char* what) {
    if (!j.is_object()) {
        throw nlohmann::json::type_error::create(302, std::string(what) + " must be an object", &j);
    }
}

}  // namespace

void from_json(const nlohmann::json& j, PlayerAttribute& a) {
    RequireObject(j, "an entry of m_listPlayerAttribute");
    ReadMember(j, "name", a.name);
    ReadMember(j, "level", a.level);
    ReadMember(j, "expend", a.expend);
}

void from_json(const nlohmann::json& j, PlayerSuit& s) {
    RequireObject(j, "an entry of m_listPlayerSuit");
    ReadMember(j, "name", s.name);
    ReadMember(j, "progress", s.progress);
    ReadMember(j, "deblocking", s.deblocking);
    ReadMember(j, "dressing", s.dressing);
}

// Members in name order, as every save file has them (the tree the files were first written
// from kept its members so).
void WriteJson(JsonWriter& out, const PlayerCache& c) {
    out.BeginObject();
    out.Key("m_bIsChristmas");
    out.Bool(c.m_bIsChristmas);
    out.Key("m_bIsShake");
    out.Bool(c.m_bIsShake);
    out.Key("m_bIsVoice");
    out.Bool(c.m_bIsVoice);
    out.Key("m_fCumulativeScore");
    out.Number(Written(c.m_fCumulativeScore));
    out.Key("m_fGrossScore");
    out.Number(Written(c.m_fGrossScore));
    out.Key("m_iChristmas");
    out.Integer(c.m_iChristmas);
    out.Key("m_listPlayerAttribute");
    out.BeginArray();
    for (const PlayerAttribute& a : c.m_listPlayerAttribute) {
        out.BeginObject();
        out.Key("expend");
        out.Number(Written(a.expend));
        out.Key("level");
        out.Integer(a.level);
        out.Key("name");
        out.String(a.name);
        out.EndObject();
    }
    out.EndArray();
    out.Key("m_listPlayerSuit");
    out.BeginArray();
    for (const PlayerSuit& s : c.m_listPlayerSuit) {
        out.BeginObject();
        out.Key("deblocking");
        out.Bool(s.deblocking);
        out.Key("dressing");
        out.Bool(s.dressing);
        out.Key("name");
        out.String(s.name);
        out.Key("progress");
        out.Number(Written(s.progress));
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
}

void from_json(const nlohmann::json& j, PlayerCache& c) {
    RequireObject(j, "the player record");
    ReadMember(j, "m_fCumulativeScore", c.m_fCumulativeScore);
    ReadMember(j, "m_fGrossScore", c.m_fGrossScore);
    ReadMember(j, "m_bIsChristmas", c.m_bIsChristmas);
    ReadMember(j, "m_iChristmas", c.m_iChristmas);
    ReadMember(j, "m_bIsVoice", c.m_bIsVoice);
    ReadMember(j, "m_bIsShake", c.m_bIsShake);
    ReadMember(j, "m_listPlayerAttribute", c.m_listPlayerAttribute);
    ReadMember(j, "m_listPlayerSuit", c.m_listPlayerSuit);
}

}  // namespace blockshot
