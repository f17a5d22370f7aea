#include "core/GameDataManager.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "ads/ADS.h"
#include "audio/AudioController.h"
#include "core/CombatFigures.h"
#include "core/Define.h"
#include "core/Saturating.h"
#include "core/TableError.h"
#include "core/TableLoader.h"
#include "gameplay/CrumpleZone.h"
#include "gameplay/EnemyDeath.h"
#include "gameplay/EnemyUnit.h"
#include "gameplay/Field.h"
#include "gameplay/FieldLooks.h"
#include "platform/ads/RewardedVideoService.h"
#include "platform/anim/Animator.h"
#include "platform/device/Device.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/text/FloatChars.h"
#include "platform/ui/DrawAhead.h"
#include "pool/PoolManager.h"
#include "pool/PoolStock.h"

namespace blockshot {

namespace {

constexpr const char* kSaveFileName = "/GameInfo.txt";

bool InChristmasWindow(const engine::Date& date) {
    return date.month == 12 || (date.month == 1 && (date.day == 1 || date.day == 2));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life as a component

void GameDataManager::Awake() {
    s_instance = this;
    GetEnemyXmlData();
    GetAttributeData();
    GetSuitData();
    LoadTemplates();
    Load();
    InitAttribute();
    m_bIsChristmas = ChristmasTime();
    if (m_playerData.m_iChristmas == 1) DressChristmasSuits();
    m_fEnemyOrItemSpeed = m_fBaseEnemySpeed;
    device().SetKeepAwake(true);
}

void GameDataManager::Start() {
    // The videos start loading before the sound setting is applied.
    StartRewardedVideos();
    UpdateSound();
    // Every manager is awake by now, the pool too.
    if (PoolManager* pool = PoolManager::Instacne()) {
        StockFieldObjects(*pool, *this);
        if (engine::DrawAhead* ahead = scene().services().drawAhead) NameFieldLooksAhead(*ahead, *this, *pool, Field::ScreenSize(*this));
    }
}

void GameDataManager::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void GameDataManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Save();
}

GameDataManager::Props GameDataManager::Define(const engine::PropsReader& reader) {
    // The sprite sets are named in the scene: {"m_spritesEnemy": ["block_1", ...], ...}.
    const auto readSet = [&](const char* key, Props::Set& out) {
        const nlohmann::json* names = reader.Find(key);
        if (!names) return;
        if (!names->is_array()) reader.Fail(std::string(key) + " must be a list of sprite names");
        out.emplace();
        for (const nlohmann::json& name : *names) {
            if (!name.is_string()) reader.Fail(std::string(key) + " must be a list of sprite names");
            out->push_back(&reader.SpriteNamed(name.get<std::string>()));
        }
    };
    Props props;
    readSet("m_spritesEnemy", props.m_spritesEnemy);
    readSet("m_spritesSuit", props.m_spritesSuit);
    readSet("m_toggleSprites", props.m_toggleSprites);
    readSet("m_spritesItem", props.m_spritesItem);
    readSet("m_spritesChristmasEnemy", props.m_spritesChristmasEnemy);
    return props;
}

void GameDataManager::Load(const engine::ComponentProps& authored, engine::LoadContext&) {
    const auto& props = static_cast<const Props&>(authored);
    if (props.m_spritesEnemy) m_spritesEnemy = *props.m_spritesEnemy;
    if (props.m_spritesSuit) m_spritesSuit = *props.m_spritesSuit;
    if (props.m_toggleSprites) m_toggleSprites = *props.m_toggleSprites;
    if (props.m_spritesItem) m_spritesItem = *props.m_spritesItem;
    if (props.m_spritesChristmasEnemy) m_spritesChristmasEnemy = *props.m_spritesChristmasEnemy;
}

engine::Device& GameDataManager::device() const {
    engine::Device* d = const_cast<engine::Scene&>(scene()).services().device;
    if (!d) throw std::logic_error("GameDataManager needs the scene's device service");
    return *d;
}

engine::ResourceStore& GameDataManager::resources() const {
    engine::ResourceStore* r = const_cast<engine::Scene&>(scene()).services().resources;
    if (!r) throw std::logic_error("GameDataManager needs the scene's resource store");
    return *r;
}

// ---------------------------------------------------------------------------------------------
// Seams filled by the gameplay, audio and ads code

void GameDataManager::LoadTemplates() {
    engine::ResourceStore& store = resources();
    m_pfbEnemy = store.LoadTemplate(Define::PfbEnemyPath);
    m_pfbBullet = store.LoadTemplate(Define::PfbBulletPath);
    m_pfbCrumpleZone = store.LoadTemplate(Define::PfbCrumpleZonePath);
    m_pfbPlayerDeath = store.LoadTemplate(Define::PfbPlayerDeathPath);
    m_pfbAttribute = store.LoadTemplate(Define::PfbAttributePath);
    m_pfbSuit = store.LoadTemplate(Define::PfbSuitPath);
    m_pfbItem = store.LoadTemplate(Define::PfbItemPath);
    m_pfbSound = store.LoadTemplate(Define::PfbSoundPath);
    m_pfbExcellent = store.LoadTemplate(Define::PfbExcellentPath);
    m_pfbBoom = store.LoadTemplate(Define::PfbBoomPath);
}

void GameDataManager::StartRewardedVideos() {
    engine::RewardedVideoService* service = scene().services().ads;
    if (!service) return;  // a narrow test without a video service
    ADS::InitAds(*service);
    ADS::InstanceRewardedAds();
    ADS::RequestRewardedVideo();
}

void GameDataManager::UpdateSound() {
    AudioController* audio = AudioController::Instance();
    if (m_playerData.m_bIsVoice) {
        AudioController::m_fMainVolume = 1.0f;
        if (audio) audio->BGMReplay();
    } else {
        AudioController::m_fMainVolume = 0.0f;
        if (audio) audio->BGMPause();
    }
}

void GameDataManager::BankRun() {
    const bool closesRun = std::exchange(m_bRunOpen, false);
    if (closesRun) {
        ++m_iRunsBanked;
        m_fLastBankedScore = m_fCurScore;
    }
    m_playerData.m_fGrossScore = SaturatingAdd(m_playerData.m_fGrossScore, m_fCurScore);
    m_playerData.m_fCumulativeScore = SaturatingAdd(m_playerData.m_fCumulativeScore, m_fCurScore);
    UpdateSuitData();
    Save();
    if (closesRun) onRunBanked.Invoke(m_fCurScore);
    m_fCurScore = 0.0f;
    ClearObj();
}

void GameDataManager::ClearObj() {
    PoolManager* pool = PoolManager::Instacne();
    if (!pool) return;
    // Blocks listed at every death so far: the same cells come round again, and the pool
    // parks each of them once.
    for (EnemyUnit* block : m_listObjEnemy) {
        EnemyDeath* death = block->gameObject().GetComponentInChildren<EnemyDeath>(true);
        engine::Animator* animator = death ? death->animator() : nullptr;
        if (animator && !animator->IsInState(engine::Animator::kIdleState)) death->SetEnemyDeathAttribute();
        pool->Recycle(block->gameObject().parent());
    }
    for (engine::GameObject* item : m_listObjItem) {
        if (item->activeSelf()) pool->Recycle(item);
    }
    for (engine::GameObject* effect : m_listObjExcellent) {
        if (CrumpleZone* zone = effect->GetComponent<CrumpleZone>()) zone->SetCrumpleZoneAnimation();
    }
}

// ---------------------------------------------------------------------------------------------
// Tables

pugi::xml_document GameDataManager::LoadXml(std::string_view filePath) {
    const std::string* text = resources().LoadText(filePath);
    if (!text) throw TableError(std::string(filePath) + ": table not found in the assets");
    return TableLoader::Parse(filePath, *text);
}

void GameDataManager::GetEnemyXmlData() {
    TableLoader::ReadEnemies(LoadXml(Define::XmlEnemyPath), Define::XmlEnemyPath, m_listEnemyState);
}

void GameDataManager::GetAttributeData() {
    TableLoader::ReadAttributes(LoadXml(Define::XmlAttributePath), Define::XmlAttributePath, m_listAttributeData);
}

void GameDataManager::GetSuitData() {
    TableLoader::ReadSuits(LoadXml(Define::XmlSuitPath), Define::XmlSuitPath, m_listSuitData);
}

// ---------------------------------------------------------------------------------------------
// Combat figures and suits

void GameDataManager::InitAttribute() {
    CombatFigures figures{m_iBulletAttack, m_fIntervalTime, m_fBulletSpeed, m_iBulletCrit};
    for (const AttributeData& row : m_listAttributeData) ApplyAttribute(row, row.level, figures);
    m_iBulletAttack = figures.attack;
    m_fIntervalTime = figures.interval;
    m_fBulletSpeed = figures.bulletSpeed;
    m_iBulletCrit = figures.crit;
}

bool GameDataManager::ChristmasTime() {
    const engine::Date today = device().LocalDate();
    device().Log(std::to_string(today.month) + "月" + std::to_string(today.day) + "日");
    if (!InChristmasWindow(today)) return false;
    m_playerData.m_bIsChristmas = true;
    if (m_playerData.m_iChristmas <= 1) ++m_playerData.m_iChristmas;
    return true;
}

void GameDataManager::DressChristmasSuits() {
    for (SuitData& suit : m_listSuitData) suit.dressing = suit.unlockType == UnlockType::christmas;
}

SuitDeploy GameDataManager::GetCurSuit(SuitType suitType) const {
    for (const SuitData& suit : m_listSuitData) {
        if (suit.type != suitType || !suit.dressing) continue;
        if (const engine::Sprite* sprite = SuitSprite(suit.name)) return SuitDeploy{sprite, {suit.width, suit.height}};
    }
    return SuitDeploy{};
}

const engine::Sprite* GameDataManager::SuitSprite(const std::string& suitName) const {
    for (const engine::Sprite* sprite : m_spritesSuit) {
        if (sprite && sprite->name() == suitName) return sprite;
    }
    return nullptr;
}

float GameDataManager::CountNumber() const {
    float sum = 0.0f;
    for (const AttributeData& row : m_listAttributeData) sum += static_cast<float>(row.level);
    return sum;
}

void GameDataManager::UpdateSuitData() {
    for (SuitData& suit : m_listSuitData) {
        if (suit.unlockType != UnlockType::score || suit.deblocking) continue;
        suit.progress = m_playerData.m_fCumulativeScore;
        if (suit.progress >= suit.data) suit.deblocking = true;
    }
}

void GameDataManager::UpdateSuitData(const UnlockInfo& unlockInfo) {
    for (SuitData& suit : m_listSuitData) {
        if (suit.name != unlockInfo.name) continue;
        if (unlockInfo.type == UnlockType::advertising) {
            suit.progress = unlockInfo.progress;
            if (suit.progress >= suit.data) suit.deblocking = true;
        }
        return;
    }
}

void GameDataManager::SetVibrate() {
    if (m_playerData.m_bIsShake) device().Vibrate();
}

// ---------------------------------------------------------------------------------------------
// Save file

std::string GameDataManager::GetDataPath() const { return device().dataFolder(); }

std::string GameDataManager::SaveFileIn(const std::string& dataFolder) { return dataFolder + kSaveFileName; }

std::string GameDataManager::SaveFilePath() const { return SaveFileIn(GetDataPath()); }

SaveSlot& GameDataManager::slot() {
    if (!m_saveSlot) {
        m_saveSlot = std::make_unique<SaveSlot>(
            SaveFilePath(), [this](std::string_view line) { device().Log(engine::Device::LogLevel::Warning, line); },
            m_moveSaveFile);
    }
    return *m_saveSlot;
}

const SaveSlot& GameDataManager::saveSlot() { return slot(); }

void GameDataManager::Load() {
    // No file, or a damaged one set aside: the constructed record is written at once.
    std::optional<PlayerCache> saved = slot().Read();
    if (!saved) {
        m_playerData = PlayerCache{};
        Save();
        return;
    }
    m_playerData = std::move(*saved);
    m_playerData.LoadData(m_listAttributeData, m_listSuitData);
}

void GameDataManager::Save() {
    m_playerData.SaveData(m_listAttributeData, m_listSuitData);
    slot().Write(m_playerData);
}

// ---------------------------------------------------------------------------------------------
// Number formatting

namespace {

// Group index -> suffix. A float never gets past group 12.
constexpr const char* kSuffixes[] = {"", "K", "M", "B", "T", "AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH"};

}  // namespace

const std::string& GameDataManager::StringSimple(float count) {
    if (count > 0.0f && count < 1.0f) count = 1.0f;
    // printf's "%.7g" and "%.6e", without the locale and the format-string parsing.
    char general[engine::kFloatCharsBuffer];
    char* generalEnd = engine::ToCharsGeneral(general, general + sizeof general, std::fabs(count), 7);
    if (generalEnd - general < 4) {
        m_Str.assign(general, generalEnd);
        return m_Str;
    }
    // "1.234568e+06": two exponent digits where three were expected; the mantissa's first four
    // characters and the exponent's value are the same either way.
    char exponential[engine::kFloatCharsBuffer];
    char* exponentialEnd = engine::ToCharsScientific(exponential, exponential + sizeof exponential, count, 6);
    const std::string_view text(exponential, static_cast<std::size_t>(exponentialEnd - exponential));
    const std::size_t plus = text.find('+');
    std::int32_t exponent = 0;
    if (plus != std::string_view::npos) std::from_chars(text.data() + plus + 1, text.data() + text.size(), exponent);
    std::string mantissa(exponential, 4);  // short enough to stay in the string itself: no heap
    const std::int32_t group = IndexConverCount(mantissa, exponent);
    const bool known = group >= 0 && group < static_cast<std::int32_t>(std::size(kSuffixes));
    m_Str.clear();
    m_Str.append(mantissa);
    if (known) m_Str.append(kSuffixes[group]);
    return m_Str;
}

std::int32_t GameDataManager::IndexConverCount(std::string& str, std::int32_t index) {
    if (index % 3 == 2) {
        str.erase(1, 1);
    } else if (index % 3 == 1) {
        str.erase(1, 1);
        str.insert(2, ".");
    }
    return index / 3;
}

}  // namespace blockshot
