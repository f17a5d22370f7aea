// The writer must give the very bytes nlohmann's dump() gives: every save and settings file
// was written with it, and a file that changed by a byte would change a replay's hash and the
// saved totals' digits.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "core/Saturating.h"
#include "persistence/JsonSaver.h"
#include "persistence/JsonWriter.h"
#include "persistence/PlayerCache.h"
#include "support/FileText.h"

namespace blockshot::test {
namespace {

using nlohmann::json;

// Any document, fed to the writer member by member in the tree's own (name) order.
void Feed(const json& value, JsonWriter& out) {
    switch (value.type()) {
    case json::value_t::object:
        out.BeginObject();
        for (const auto& item : value.items()) {
            out.Key(item.key());
            Feed(item.value(), out);
        }
        out.EndObject();
        break;
    case json::value_t::array:
        out.BeginArray();
        for (const json& element : value) Feed(element, out);
        out.EndArray();
        break;
    case json::value_t::string:
        out.String(value.get_ref<const std::string&>());
        break;
    case json::value_t::boolean:
        out.Bool(value.get<bool>());
        break;
    case json::value_t::number_float:
        out.Number(value.get<double>());
        break;
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        out.Integer(value.get<std::int64_t>());
        break;
    default:
        FAIL() << "not a kind our files hold: " << value.type_name();
    }
}

std::string Written(const json& document, int indent) {
    std::string text = "left from the last write";
    text.clear();
    JsonWriter writer = indent < 0 ? JsonWriter(text) : JsonWriter(text, indent);
    Feed(document, writer);
    return text;
}

std::vector<json> Documents() {
    constexpr double kMaxDouble = std::numeric_limits<double>::max();
    return {
        json::object(),
        json::array(),
        json{{"a", json::object()}, {"b", json::array()}, {"c", json::array({json::object(), json::array()})}},
        // Floats as the files hold them: the double of a float, whole or not, tiny and huge.
        json{{"numbers", {0.0, -0.0, 1.0, -1.0, 100.0, 0.5, static_cast<double>(0.1f), static_cast<double>(1.0f / 3.0f),
                          static_cast<double>(std::numeric_limits<float>::max()), static_cast<double>(std::numeric_limits<float>::denorm_min()),
                          1e15, 1e16, 1e17, 123456789012345678.0, 1e-4, 1e-5, 0.000123, 1e21, 1e22, -2.5e-300, kMaxDouble,
                          std::numeric_limits<double>::denorm_min(), static_cast<double>(16777217.0f), 1234567.875}}},
        json{{"whole", {0, 1, -1, 7, 2147483647, -2147483647 - 1, std::numeric_limits<std::int64_t>::max(),
                        std::numeric_limits<std::int64_t>::min()}}},
        json{{"flags", {true, false}}, {"empty", ""}},
        // Every escape, the control characters around them, UTF-8 of each length, DEL.
        json{{"text", {"quote \" backslash \\ slash /", "\b\f\n\r\t", std::string("\x01\x1f\x7f", 3), std::string("nul \0 in it", 11),
                       "雪é😀", "\xEF\xBB\xBF bom", "\xF4\x8F\xBF\xBF last code point"}}},
        json{{"keys with \"quotes\"", 1}, {"Z", 2}, {"a", 3}, {"é", 4}, {"", 5}},
        json{{"deep", {{"er", {{"still", {1, {2, {3, json::object()}}}}}}}}},
    };
}

TEST(JsonWriter, GivesDumpsBytesCompactAndIndented) {
    for (const json& document : Documents()) {
        for (const int indent : {-1, 2, 4}) {
            const std::string expected = indent < 0 ? document.dump() : document.dump(indent);
            EXPECT_EQ(Written(document, indent), expected) << "indent " << indent;
        }
    }
}

TEST(JsonWriter, NonFiniteNumbersAreNullAsDumpWritesThem) {
    const json document{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()};
    EXPECT_EQ(Written(document, -1), document.dump());
}

// What dump() refuses, the writer refuses; what it takes, the writer takes.
TEST(JsonWriter, TakesExactlyTheUtf8DumpTakes) {
    const std::vector<std::string> texts{
        "\xFF", "\xC0\xAF", "\xC1\xBF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xE2\x82",
        "a\xE2\x82", "\x80", "\xC2", "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xF0\x90\x80\x80",
        "\xF4\x8F\xBF\xBF", "\xE2\x28\xA1", "ok",
    };
    for (const std::string& text : texts) {
        bool dumpTakes = true;
        try {
            (void)json(text).dump();
        } catch (const json::exception&) {
            dumpTakes = false;
        }
        std::string out;
        JsonWriter writer(out);
        if (dumpTakes) {
            EXPECT_NO_THROW(writer.String(text)) << testing::PrintToString(text);
            EXPECT_EQ(out, json(text).dump());
        } else {
            EXPECT_THROW(writer.String(text), JsonWriteError) << testing::PrintToString(text);
        }
    }
}

TEST(JsonWriter, NameOrderIsTheOrderATreeKeepsMembersIn) {
    constexpr std::array<std::string_view, 5> kNames{"window", "bestScore", "board", "Keys", "b"};
    constexpr std::array<std::size_t, 5> kOrder = NameOrder(kNames);
    json tree = json::object();
    for (std::string_view name : kNames) tree[std::string(name)] = 0;
    std::vector<std::string> treeOrder;
    for (const auto& item : tree.items()) treeOrder.push_back(item.key());
    std::vector<std::string> order;
    for (std::size_t i : kOrder) order.emplace_back(kNames[i]);
    EXPECT_EQ(order, treeOrder);
}

// The tree the save file was written from until the writer replaced it, member for member.
json OldTree(const PlayerCache& c) {
    const auto written = [](float value) { return static_cast<double>(Saturated(value)); };
    json j = json::object();
    j["m_fCumulativeScore"] = written(c.m_fCumulativeScore);
    j["m_fGrossScore"] = written(c.m_fGrossScore);
    j["m_bIsChristmas"] = c.m_bIsChristmas;
    j["m_iChristmas"] = c.m_iChristmas;
    j["m_bIsVoice"] = c.m_bIsVoice;
    j["m_bIsShake"] = c.m_bIsShake;
    j["m_listPlayerAttribute"] = json::array();
    for (const PlayerAttribute& a : c.m_listPlayerAttribute) {
        j["m_listPlayerAttribute"].push_back({{"name", a.name}, {"level", a.level}, {"expend", written(a.expend)}});
    }
    j["m_listPlayerSuit"] = json::array();
    for (const PlayerSuit& s : c.m_listPlayerSuit) {
        j["m_listPlayerSuit"].push_back({{"name", s.name}, {"progress", written(s.progress)}, {"deblocking", s.deblocking}, {"dressing", s.dressing}});
    }
    return j;
}

std::vector<PlayerCache> Records() {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    std::vector<PlayerCache> records(1);  // a new player's
    PlayerCache full;
    full.m_fCumulativeScore = 123456.789f;
    full.m_fGrossScore = 0.1f;
    full.m_bIsChristmas = true;
    full.m_iChristmas = 2;
    full.m_bIsVoice = false;
    full.m_listPlayerAttribute = {{"attack", 7, 1.0f / 3.0f}, {"speed", -1, std::numeric_limits<float>::max()}, {"more", 0, 100.0f}};
    full.m_listPlayerSuit = {{"101", 16777217.0f, true, false}, {"203", std::numeric_limits<float>::denorm_min(), false, true},
                             {"雪 \"quoted\" \\ \t", -0.0f, true, true}};
    records.push_back(full);
    PlayerCache extreme;
    extreme.m_fCumulativeScore = kInf;
    extreme.m_fGrossScore = std::numeric_limits<float>::quiet_NaN();
    extreme.m_iChristmas = std::numeric_limits<std::int32_t>::min();
    extreme.m_listPlayerAttribute = {{"", std::numeric_limits<std::int32_t>::max(), -kInf}};
    records.push_back(extreme);
    PlayerCache many;
    many.m_fGrossScore = 9.87654e30f;
    for (int i = 0; i < 40; ++i) many.m_listPlayerSuit.push_back({std::to_string(100 + i), static_cast<float>(i) * 0.37f, i % 2 == 0, i == 7});
    records.push_back(many);
    return records;
}

TEST(SaveJson, TheWriterGivesTheOldTreesBytesForEveryRecord) {
    for (const PlayerCache& record : Records()) {
        EXPECT_EQ(JsonSaver::SerializeObject(record), OldTree(record).dump());
        std::string indented;
        JsonWriter writer(indented, 2);
        WriteJson(writer, record);
        EXPECT_EQ(indented, OldTree(record).dump(2)) << "as savetool shows a record";
    }
}

// A save file the game wrote before the writer: it opens, and saving the record again gives
// the file back byte for byte.
TEST(SaveJson, AFileFromBeforeOpensAndIsWrittenBackUnchanged) {
    const std::string file = std::string(BLOCKSHOT_TEST_FIXTURES) + "/persistence/GameInfo.txt";
    const PlayerCache record = JsonSaver::GetData<PlayerCache>(file);
    EXPECT_EQ(record.m_fCumulativeScore, 1234567.875f);
    EXPECT_EQ(record.m_fGrossScore, 0.1f);
    EXPECT_EQ(record.m_iChristmas, 2);
    EXPECT_FALSE(record.m_bIsVoice);
    ASSERT_EQ(record.m_listPlayerAttribute.size(), 4u);
    EXPECT_EQ(record.m_listPlayerAttribute[1].name, "speed");
    EXPECT_EQ(record.m_listPlayerAttribute[1].level, 11);
    ASSERT_EQ(record.m_listPlayerSuit.size(), 7u);
    EXPECT_EQ(record.m_listPlayerSuit[6].name, "雪 \"é\"");
    EXPECT_EQ(record.m_listPlayerSuit[6].progress, std::numeric_limits<float>::max());

    std::vector<unsigned char> sealed;
    std::string again;
    JsonSaver::RijndaelEncrypt(JsonSaver::SerializeObject(record), BuildSettings::kSaveKey, sealed, again);
    EXPECT_EQ(again, ReadFileText(file));
}

}  // namespace
}  // namespace blockshot::test
