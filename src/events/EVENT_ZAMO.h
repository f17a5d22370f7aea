#pragma once
#include <cstdint>

namespace blockshot {

// Integer event types. Only the two video outcomes are raised in this game.
enum EVENT_ZAMO : std::int32_t {
    EVENTZAMOSTART = 90000,
    GAME_OVER = 90001,
    GAME_WIN = 90002,
    PAUSE = 90003,
    ShowTauntIcon = 90004,
    GAME_DATA = 90005,
    HERO_REBORN = 90006,
    ON_HERO_LVUP = 90007,
    ON_HERO_Hit = 90008,
    ON_HERO_AddProperty = 90009,
    ON_HERO_AddState = 90010,
    ON_HERO_ImproveSkill = 90011,
    ON_MONSTER_Hit = 90012,
    ON_MONSTER_AddProperty = 90013,
    ON_MONSTER_AddState = 90014,
    KillMonster = 90015,
    AnyMonsterDead = 90016,
    UI_Reflush_BtnUP = 90017,
    NET_Test = 90018,
    NET_Test_UpdateToCall = 90019,
    ON_WatchAdsOK = 90020,
    ON_WatchAdsFail = 90021,
};

}  // namespace blockshot
