#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AttributeData.h"
#include "core/EnemyState.h"
#include "core/SuitData.h"
#include "core/SuitDeploy.h"
#include "core/SuitType.h"
#include "core/UnlockInfo.h"
#include "persistence/PlayerCache.h"
#include "persistence/SaveSlot.h"
#include "platform/scene/Component.h"
#include "platform/ui/Signal.h"

namespace engine {
class Device;
class GameObject;
class ResourceStore;
class Sprite;
class Template;
}  // namespace engine

namespace blockshot {

class EnemyUnit;

// The game's central data object: tables, the player record, templates, sprite sets, the
// shooter's combat figures, the state of the run and the lists of field objects. One lives on
// a manager object of the main scene for the life of the app, reachable through Instance().
//
// Awake is the boot (tables, templates, save file, figures, Christmas); Start starts the
// rewarded videos, applies the sound setting and stocks the pool with field objects. It needs the scene's device and resource
// services. A table or template that cannot be read stops the boot with its error.
class GameDataManager : public engine::Component {
public:
    // --- class-wide -----------------------------------------------------------------------
    static GameDataManager* Instance() { return s_instance; }
    static inline std::string m_Str;               // the formatter's one buffer
    // Field units per second: pixels on a field 1080 wide, scaled with the width by the bullets.
    static inline float m_fBulletSpeed = 1000.0f;
    static constexpr float m_fBaseEnemySpeed = 320.0f;
    static constexpr float m_fItemTime = 12.0f;  // seconds a power-up or picked-up suit lasts

    // --- run state and combat figures ---------------------------------------------------------
    PlayerCache m_playerData;
    bool m_bIsChristmas = false;
    float m_fEnemyOrItemSpeed = 0.0f;  // field units per second
    float m_fGameTime = 0.0f;       // clock stamp of the run's last speed step
    std::int32_t m_iGameCount = 0;  // speed steps taken in this run
    float m_fIntervalTime = 0.2f;   // seconds between volleys
    std::int32_t m_iBulletAttack = 1;
    float m_iBulletCrit = 1.0f;  // percent; a float despite its name
    float m_fCurScore = 0.0f;
    bool m_bIsMovement = false;  // a run is in play
    std::int32_t m_iDeathCount = 0;  // shooter deaths since the app started; not saved

    // --- what the closes of runs banked, for the run summaries and the desktop's scores --------
    // A run is open from its start until its first bank; a timer that banks again later finds
    // no run open and counts for nothing.
    bool m_bRunOpen = false;
    std::int32_t m_iRunsBanked = 0;    // runs closed since the app started
    float m_fLastBankedScore = 0.0f;  // what the last of them put into the totals

    // --- field objects (only grow; the clear-down hands them back to the pool) ---------------
    std::vector<EnemyUnit*> m_listObjEnemy;
    std::vector<engine::GameObject*> m_listObjBullet;
    std::vector<engine::GameObject*> m_listObjItem;
    std::vector<engine::GameObject*> m_listObjExcellent;

    // --- sprite sets, from the scene's set-up (Load) -------------------------------------------
    std::vector<const engine::Sprite*> m_spritesEnemy;
    std::vector<const engine::Sprite*> m_spritesSuit;  // named exactly as the suits
    std::vector<const engine::Sprite*> m_toggleSprites;
    std::vector<const engine::Sprite*> m_spritesItem;  // "attack", "speed", "more"
    std::vector<const engine::Sprite*> m_spritesChristmasEnemy;  // same length and order as m_spritesEnemy

    // --- templates (boot step 3) ---------------------------------------------------------------
    const engine::Template* m_pfbEnemy = nullptr;
    const engine::Template* m_pfbBullet = nullptr;
    const engine::Template* m_pfbCrumpleZone = nullptr;
    const engine::Template* m_pfbPlayerDeath = nullptr;
    const engine::Template* m_pfbAttribute = nullptr;
    const engine::Template* m_pfbSuit = nullptr;
    const engine::Template* m_pfbItem = nullptr;
    const engine::Template* m_pfbSound = nullptr;
    const engine::Template* m_pfbExcellent = nullptr;
    const engine::Template* m_pfbBoom = nullptr;

    // --- tables (filled once by the boot; rows are shared and changed in place) ---------------
    std::vector<EnemyState> m_listEnemyState;
    std::vector<AttributeData> m_listAttributeData;
    std::vector<SuitData> m_listSuitData;

    // --- tables --------------------------------------------------------------------------------
    pugi::xml_document LoadXml(std::string_view filePath);
    void GetEnemyXmlData();
    void GetAttributeData();
    void GetSuitData();

    // --- figures and suits -----------------------------------------------------------------
    void InitAttribute();
    bool ChristmasTime();
    SuitDeploy GetCurSuit(SuitType suitType) const;
    // The sprite of m_spritesSuit named as the suit; none if there is none.
    const engine::Sprite* SuitSprite(const std::string& suitName) const;
    float CountNumber() const;
    // Progress of score suits from the lifetime total; call after the run's score is banked.
    void UpdateSuitData();
    // Progress of a video suit from the tips screen.
    void UpdateSuitData(const UnlockInfo& unlockInfo);
    void SetVibrate();

    // --- save file -------------------------------------------------------------------------
    std::string GetDataPath() const;
    // Where the save file of a data folder lives (before any manager exists, too).
    static std::string SaveFileIn(const std::string& dataFolder);
    void Load();
    // Never throws for the file: a save that cannot be written keeps the record in memory and
    // leaves its reason in saveSlot().problem() until a later save succeeds.
    void Save();
    // The save file and its last problem; made by the first Load or Save.
    const SaveSlot& saveSlot();
    // How the damaged save file is moved aside; set before the boot (tests make it fail).
    SaveSlot::MoveFile m_moveSaveFile;

    // --- seams for the gameplay, audio and ads code ---------------------------------------------
    void ClearObj();
    // The close of every run, whichever screen ends it: the run score goes into both totals,
    // score suits unlock, the record is saved, the score is zeroed and the field goes back to
    // the pool. The caller then shows the main screen.
    void BankRun();
    // The banking that closes a run, with the run's score, once the save is written (a later
    // banking of the same run, as after a doubled run's timer, is not heard).
    engine::Event<float> onRunBanked;
    void UpdateSound();

    // --- number formatting (one shared buffer: not re-entrant, single thread only) -------------
    // The text stays valid until the next call; copy it to keep it.
    static const std::string& StringSimple(float count);
    static std::int32_t IndexConverCount(std::string& str, std::int32_t index);

    // The sprite sets the scene names; an absent set keeps what it holds.
    struct Props : engine::ComponentProps {
        using Set = std::optional<std::vector<const engine::Sprite*>>;
        Set m_spritesEnemy, m_spritesSuit, m_toggleSprites, m_spritesItem, m_spritesChristmasEnemy;
    };
    static Props Define(const engine::PropsReader& reader);
    void Load(const engine::ComponentProps& props, engine::LoadContext& ctx) override;
    void OnApplicationFocus(bool hasFocus) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Device& device() const;
    engine::ResourceStore& resources() const;
    void LoadTemplates();
    void StartRewardedVideos();
    void DressChristmasSuits();
    std::string SaveFilePath() const;
    SaveSlot& slot();

    static inline GameDataManager* s_instance = nullptr;
    std::unique_ptr<SaveSlot> m_saveSlot;
};

}  // namespace blockshot
