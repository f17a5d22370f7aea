#include <gtest/gtest.h>

#include "persistence/PlayerCache.h"

using namespace blockshot;

namespace {

std::vector<AttributeData> Attributes() {
    return {{"attack", 1, 1.0f, 150.0f, 0.35f}, {"speed", 0, 0.01f, 100.0f, 0.3f}, {"attack", 5, 1.0f, 1.0f, 0.0f}};
}

std::vector<SuitData> Suits() {
    SuitData a{"101", SuitType::equip, 200, 240, UnlockType::score, 0, 0, true, true};
    SuitData b{"102", SuitType::equip, 200, 240, UnlockType::score, 0, 2000, false, false};
    return {a, b};
}

TEST(PlayerCache, SaveDataMirrorsTheRowsAndDropsOldEntries) {
    PlayerCache c;
    c.m_listPlayerSuit = {{"gone", 1, true, true}};
    c.SaveData(Attributes(), Suits());
    ASSERT_EQ(c.m_listPlayerAttribute.size(), 3u);
    EXPECT_EQ(c.m_listPlayerAttribute[2].level, 5);
    ASSERT_EQ(c.m_listPlayerSuit.size(), 2u);
    EXPECT_EQ(c.m_listPlayerSuit[0].name, "101");
    EXPECT_TRUE(c.m_listPlayerSuit[0].dressing);
}

TEST(PlayerCache, LoadDataMatchesByNameFirstEntryWins) {
    PlayerCache c;
    c.m_listPlayerAttribute = {{"speed", 3, 7.0f}, {"attack", 4, 8.0f}, {"attack", 9, 9.0f}, {"Attack", 6, 6.0f}};
    c.m_listPlayerSuit = {{"102", 2500.0f, true, true}, {"999", 1.0f, true, true}};
    auto attributes = Attributes();
    auto suits = Suits();
    c.LoadData(attributes, suits);
    EXPECT_EQ(attributes[0].level, 4);
    EXPECT_EQ(attributes[0].expend, 8.0f);
    EXPECT_EQ(attributes[2].level, 4) << "both rows named attack take the first saved entry";
    EXPECT_EQ(attributes[1].level, 3);
    EXPECT_EQ(attributes[1].levelCoefficient, 0.01f) << "coefficients are never saved";
    EXPECT_TRUE(suits[0].deblocking) << "a row without a saved entry keeps its table values";
    EXPECT_TRUE(suits[1].deblocking);
    EXPECT_EQ(suits[1].progress, 2500.0f);

    PlayerCache empty;
    auto untouched = Suits();
    empty.LoadData(attributes, untouched);
    EXPECT_TRUE(untouched[0].dressing);
    EXPECT_FALSE(untouched[1].deblocking);
}

}  // namespace
