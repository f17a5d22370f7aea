#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "../core/GameDataFixture.h"
#include "BuildSettings.h"
#include "persistence/JsonSaver.h"
#include "persistence/PlayerCache.h"
#include "support/FileText.h"

using namespace blockshot;
using blockshot::test::GameDataFixture;

namespace {


void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

PlayerCache FullRecord() {
    PlayerCache c;
    c.m_fCumulativeScore = 123456.789f;
    c.m_fGrossScore = 0.1f;
    c.m_bIsChristmas = true;
    c.m_iChristmas = 2;
    c.m_bIsVoice = false;
    c.m_bIsShake = false;
    c.m_listPlayerAttribute = {{"attack", 7, 1.0f / 3.0f}, {"speed", -1, std::numeric_limits<float>::max()}};
    c.m_listPlayerSuit = {{"101", 16777217.0f, true, false}, {"203", std::numeric_limits<float>::denorm_min(), false, true}};
    return c;
}

void ExpectSame(const PlayerCache& a, const PlayerCache& b) {
    // Floats must come back bit for bit, so compare with ==, not a tolerance.
    EXPECT_EQ(a.m_fCumulativeScore, b.m_fCumulativeScore);
    EXPECT_EQ(a.m_fGrossScore, b.m_fGrossScore);
    EXPECT_EQ(a.m_bIsChristmas, b.m_bIsChristmas);
    EXPECT_EQ(a.m_iChristmas, b.m_iChristmas);
    EXPECT_EQ(a.m_bIsVoice, b.m_bIsVoice);
    EXPECT_EQ(a.m_bIsShake, b.m_bIsShake);
    ASSERT_EQ(a.m_listPlayerAttribute.size(), b.m_listPlayerAttribute.size());
    for (std::size_t i = 0; i < a.m_listPlayerAttribute.size(); ++i) {
        EXPECT_EQ(a.m_listPlayerAttribute[i].name, b.m_listPlayerAttribute[i].name);
        EXPECT_EQ(a.m_listPlayerAttribute[i].level, b.m_listPlayerAttribute[i].level);
        EXPECT_EQ(a.m_listPlayerAttribute[i].expend, b.m_listPlayerAttribute[i].expend);
    }
    ASSERT_EQ(a.m_listPlayerSuit.size(), b.m_listPlayerSuit.size());
    for (std::size_t i = 0; i < a.m_listPlayerSuit.size(); ++i) {
        EXPECT_EQ(a.m_listPlayerSuit[i].name, b.m_listPlayerSuit[i].name);
        EXPECT_EQ(a.m_listPlayerSuit[i].progress, b.m_listPlayerSuit[i].progress);
        EXPECT_EQ(a.m_listPlayerSuit[i].deblocking, b.m_listPlayerSuit[i].deblocking);
        EXPECT_EQ(a.m_listPlayerSuit[i].dressing, b.m_listPlayerSuit[i].dressing);
    }
}

class JsonSaverFiles : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder = test::FreshFolder("saver");
    std::string file = (folder / "GameInfo.txt").string();
};

TEST_F(JsonSaverFiles, RoundTripKeepsEveryMemberAndFloatsExactly) {
    const PlayerCache saved = FullRecord();
    JsonSaver::SetData(file, saved);
    ExpectSame(JsonSaver::GetData<PlayerCache>(file), saved);

    const nlohmann::json plain = nlohmann::json::parse(JsonSaver::RijndaelDecrypt(ReadFileText(file), BuildSettings::kSaveKey));
    for (const char* member : {"m_fCumulativeScore", "m_fGrossScore", "m_bIsChristmas", "m_iChristmas", "m_bIsVoice",
                               "m_bIsShake", "m_listPlayerAttribute", "m_listPlayerSuit"}) {
        EXPECT_TRUE(plain.contains(member)) << member;
    }
    EXPECT_TRUE(plain["m_listPlayerSuit"][0].contains("deblocking"));
    EXPECT_TRUE(plain["m_listPlayerAttribute"][0].contains("expend"));
}

TEST_F(JsonSaverFiles, RandomFloatsReadBackToTheSameBits) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    PlayerCache c;
    for (int i = 0; i < 2000; ++i) {
        float f;
        do {
            const std::uint32_t b = bits(rng);
            std::memcpy(&f, &b, sizeof f);
        } while (!std::isfinite(f));
        c.m_listPlayerSuit.push_back({"s", f, false, false});
    }
    const PlayerCache back = JsonSaver::DeserializeObject<PlayerCache>(JsonSaver::SerializeObject(c));
    ASSERT_EQ(back.m_listPlayerSuit.size(), c.m_listPlayerSuit.size());
    for (std::size_t i = 0; i < c.m_listPlayerSuit.size(); ++i) {
        ASSERT_EQ(std::memcmp(&back.m_listPlayerSuit[i].progress, &c.m_listPlayerSuit[i].progress, sizeof(float)), 0)
            << c.m_listPlayerSuit[i].progress;
    }
}

TEST_F(JsonSaverFiles, TheSameRecordGivesTheSameFileWithoutLineBreaks) {
    JsonSaver::SetData(file, FullRecord());
    const std::string first = ReadFileText(file);
    JsonSaver::SetData(file, FullRecord());
    EXPECT_EQ(ReadFileText(file), first);
    EXPECT_EQ(first.find_first_of("\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

TEST(RijndaelEncrypt, SixteenBytesSealToTwoBlocksAnd44Characters) {
    const std::string sealed = JsonSaver::RijndaelEncrypt("0123456789abcdef", BuildSettings::kSaveKey);
    EXPECT_EQ(sealed.size(), 44u);
    EXPECT_EQ(sealed.back(), '=');
    EXPECT_EQ(JsonSaver::RijndaelDecrypt(sealed, BuildSettings::kSaveKey), "0123456789abcdef");
    EXPECT_EQ(JsonSaver::RijndaelEncrypt("", BuildSettings::kSaveKey).size(), 24u) << "one block of padding";
    EXPECT_EQ(JsonSaver::RijndaelDecrypt(JsonSaver::RijndaelEncrypt("{}", BuildSettings::kSaveKey), BuildSettings::kSaveKey), "{}");
}

TEST(RijndaelDecrypt, DamagedTextFailsInsteadOfGivingPartData) {
    const std::string sealed = JsonSaver::RijndaelEncrypt(JsonSaver::SerializeObject(FullRecord()), BuildSettings::kSaveKey);
    const std::string otherKey = "11111111111111111111111111111111";
    std::string flipped = sealed;
    flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
    for (const std::string& bad : {sealed.substr(1), "@@@@" + sealed.substr(4), sealed.substr(0, sealed.size() - 4),
                                   std::string("QUJD"), std::string(""), "A=AA" + sealed.substr(4)}) {
        EXPECT_THROW(JsonSaver::RijndaelDecrypt(bad, BuildSettings::kSaveKey), SaveFileError) << bad;
    }
    // A wrong key fails at the padding nearly always; the JSON read catches the rest.
    EXPECT_THROW(JsonSaver::DeserializeObject<PlayerCache>(JsonSaver::RijndaelDecrypt(sealed, otherKey)), SaveFileError);
    EXPECT_THROW(JsonSaver::DeserializeObject<PlayerCache>(JsonSaver::RijndaelDecrypt(flipped, BuildSettings::kSaveKey)),
                 SaveFileError);
    EXPECT_THROW(JsonSaver::RijndaelEncrypt("x", "123"), SaveFileError) << "the key must be 32 bytes";
}

TEST(DeserializeObject, MissingMembersKeepDefaultsUnknownOnesAreIgnoredWrongKindsFail) {
    const PlayerCache c = JsonSaver::DeserializeObject<PlayerCache>(R"({"m_fGrossScore": 12.5, "m_extra": [1, 2]})");
    EXPECT_EQ(c.m_fGrossScore, 12.5f);
    EXPECT_TRUE(c.m_bIsVoice);
    EXPECT_TRUE(c.m_bIsShake);
    EXPECT_TRUE(c.m_listPlayerSuit.empty());
    for (const char* bad : {R"([1, 2])", R"({"m_bIsVoice": "yes"})", R"({"m_iChristmas": 1e12})",
                            R"({"m_fGrossScore": 1e300})", R"({"m_listPlayerSuit": [3]})", "{\"m_fGrossScore\": 1"}) {
        EXPECT_THROW(JsonSaver::DeserializeObject<PlayerCache>(bad), SaveFileError) << bad;
    }
}

// Every member keeps to its type's range; outside it the record is damaged, never wrapped.
TEST(DeserializeObject, NumbersAreReadWithinTheirMembersRange) {
    constexpr float kMax = std::numeric_limits<float>::max();
    struct Accepted {
        const char* text;
        float value;
    };
    for (const Accepted& c : {Accepted{"3.4028235e38", kMax}, Accepted{"-3.4028235e38", -kMax},
                              Accepted{"3.4028235677973362e38", kMax}, Accepted{"340282346638528859811704183484516925440", kMax},
                              Accepted{"1e-46", 0.0f}}) {
        const std::string json = std::string(R"({"m_fGrossScore": )") + c.text + "}";
        EXPECT_EQ(JsonSaver::DeserializeObject<PlayerCache>(json).m_fGrossScore, c.value) << c.text;
    }
    for (const char* text : {"3.4028235677973366e38", "3.41e38", "-1e39", "1e300"}) {
        EXPECT_THROW(JsonSaver::DeserializeObject<PlayerCache>(std::string(R"({"m_fGrossScore": )") + text + "}"), SaveFileError)
            << text;
    }

    for (const char* text : {"2147483647", "-2147483648"}) {
        const PlayerCache c = JsonSaver::DeserializeObject<PlayerCache>(std::string(R"({"m_iChristmas": )") + text + "}");
        EXPECT_EQ(std::to_string(c.m_iChristmas), text);
    }
    for (const char* text : {"18446744073709551615", "9223372036854775808", "4294967295", "2147483648", "-2147483649",
                             "-9223372036854775808"}) {
        EXPECT_THROW(JsonSaver::DeserializeObject<PlayerCache>(std::string(R"({"m_iChristmas": )") + text + "}"), SaveFileError)
            << text;
        const std::string entry = std::string(R"({"m_listPlayerAttribute": [{"name": "attack", "level": )") + text + "}]}";
        EXPECT_THROW(JsonSaver::DeserializeObject<PlayerCache>(entry), SaveFileError) << text;
    }
}

TEST(SerializeObject, NonFiniteFloatsAreWrittenSaturated) {
    constexpr float kMax = std::numeric_limits<float>::max();
    PlayerCache c;
    c.m_fGrossScore = std::numeric_limits<float>::infinity();
    c.m_fCumulativeScore = std::numeric_limits<float>::quiet_NaN();
    c.m_listPlayerAttribute = {{"attack", 1, -std::numeric_limits<float>::infinity()}};
    c.m_listPlayerSuit = {{"101", std::numeric_limits<float>::infinity(), true, false}};
    const std::string text = JsonSaver::SerializeObject(c);
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    const PlayerCache back = JsonSaver::DeserializeObject<PlayerCache>(text);
    EXPECT_EQ(back.m_fGrossScore, kMax);
    EXPECT_EQ(back.m_fCumulativeScore, 0.0f);
    EXPECT_EQ(back.m_listPlayerAttribute[0].expend, -kMax);
    EXPECT_EQ(back.m_listPlayerSuit[0].progress, kMax);
}

TEST(GameDataManagerSave, BankedTotalsStopAtTheLargestFloat) {
    constexpr float kMax = std::numeric_limits<float>::max();
    GameDataFixture game;
    GameDataManager* m = &game.Boot();
    m->m_playerData.m_fGrossScore = kMax;
    m->m_playerData.m_fCumulativeScore = kMax;
    m->m_fCurScore = kMax;
    m->BankRun();
    EXPECT_EQ(m->m_playerData.m_fGrossScore, kMax);
    EXPECT_EQ(m->m_playerData.m_fCumulativeScore, kMax);
    m = &game.Restart();
    EXPECT_EQ(m->m_playerData.m_fGrossScore, kMax) << "the record read back rather than set aside";
    EXPECT_FALSE(std::filesystem::exists(game.SaveFile() + ".damaged"));
}

TEST(GameDataManagerSave, ProgressTravelsThroughTheFile) {
    GameDataFixture game;
    GameDataManager* m = &game.Boot();
    m->m_playerData.m_fGrossScore = 4321.5f;
    m->m_playerData.m_bIsVoice = false;
    m->m_listAttributeData[0].level = 9;
    m->m_listAttributeData[0].expend = 999.25f;
    m->m_listSuitData[1].deblocking = true;
    m->m_listSuitData[1].progress = 512.0f;
    m->Save();
    m = &game.Restart();
    EXPECT_EQ(m->m_playerData.m_fGrossScore, 4321.5f);
    EXPECT_FALSE(m->m_playerData.m_bIsVoice);
    EXPECT_EQ(m->m_listAttributeData[0].level, 9);
    EXPECT_EQ(m->m_listAttributeData[0].expend, 999.25f);
    EXPECT_EQ(m->m_iBulletAttack, 13) << "figures come from the loaded levels (9 * 1.5)";
    EXPECT_TRUE(m->m_listSuitData[1].deblocking);
    EXPECT_EQ(m->m_listSuitData[1].progress, 512.0f);
}

TEST(GameDataManagerSave, DamagedFileIsKeptAsideAndTheGameStartsAfresh) {
    for (const std::string& damage : {std::string("not base64 at all!"),
                                      JsonSaver::RijndaelEncrypt("[\"wrong shape\"]", BuildSettings::kSaveKey),
                                      JsonSaver::RijndaelEncrypt("{\"m_fGrossScore\":", BuildSettings::kSaveKey)}) {
        GameDataFixture game;
        WriteAll(game.SaveFile(), damage);
        GameDataManager& m = game.Boot();
        EXPECT_EQ(m.m_playerData.m_fGrossScore, 0.0f);
        EXPECT_EQ(ReadFileText(game.SaveFile() + ".damaged"), damage) << "the damaged file is never lost";
        EXPECT_NO_THROW(JsonSaver::GetData<PlayerCache>(game.SaveFile())) << "a new record was saved";
        const std::string& line = game.device.recentLog()[game.device.recentLog().size() - 2];
        EXPECT_NE(line.find("kept as GameInfo.txt.damaged"), std::string::npos) << line;
        EXPECT_EQ(line.find(BuildSettings::kSaveKey), std::string::npos) << "the key is never logged";

        WriteAll(game.SaveFile(), "again");
        game.Restart();
        EXPECT_EQ(ReadFileText(game.SaveFile() + ".damaged"), damage) << "an older damaged file is not overwritten";
        EXPECT_EQ(ReadFileText(game.SaveFile() + ".damaged.2"), "again");
    }
}

TEST(GameDataManagerSave, AnInterruptedWriteLeavesTheOldFileWhole) {
    GameDataFixture game;
    GameDataManager& m = game.Boot();
    m.m_playerData.m_fGrossScore = 50.0f;
    m.Save();
    const std::string before = ReadFileText(game.SaveFile());

    // A crash mid-write leaves a partial temporary file behind, never a partial save file.
    WriteAll(game.SaveFile() + ".tmp", before.substr(0, 10));
    EXPECT_EQ(JsonSaver::GetData<PlayerCache>(game.SaveFile()).m_fGrossScore, 50.0f);

    // A write that cannot finish reports it, keeps the record and leaves the old file as it was.
    std::filesystem::remove(game.SaveFile() + ".tmp");
    std::filesystem::create_directory(game.SaveFile() + ".tmp");
    m.m_playerData.m_fGrossScore = 60.0f;
    EXPECT_NO_THROW(m.Save());
    EXPECT_EQ(ReadFileText(game.SaveFile()), before);
    EXPECT_EQ(m.m_playerData.m_fGrossScore, 60.0f);
    EXPECT_NE(m.saveSlot().problem().find("GameInfo.txt.tmp"), std::string::npos) << m.saveSlot().problem();
    std::filesystem::remove(game.SaveFile() + ".tmp");
    m.Save();
    EXPECT_EQ(m.saveSlot().problem(), "");
    EXPECT_EQ(JsonSaver::GetData<PlayerCache>(game.SaveFile()).m_fGrossScore, 60.0f);
}

}  // namespace
