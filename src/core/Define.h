#pragma once

namespace blockshot {

// Every fixed text key the game agrees on: template paths, tags, attribute names, sound
// names and table paths. Change a key here and nowhere else.
struct Define {
    // Object templates, loaded once at boot.
    static constexpr const char* PfbBulletPath = "Prefabs/bullet";
    static constexpr const char* PfbEnemyPath = "Prefabs/enemy";
    static constexpr const char* PfbCrumpleZonePath = "Prefabs/crumplezone";
    static constexpr const char* PfbPlayerDeathPath = "Prefabs/playerdeath";
    static constexpr const char* PfbAttributePath = "Prefabs/attribute";
    static constexpr const char* PfbSuitPath = "Prefabs/suit";
    static constexpr const char* PfbItemPath = "Prefabs/item";
    static constexpr const char* PfbSoundPath = "Prefabs/sound";
    static constexpr const char* PfbExcellentPath = "Prefabs/excellent";
    static constexpr const char* PfbBoomPath = "Prefabs/boom";

    // Object tags; contacts compare them exactly (letter case included).
    static constexpr const char* PlayerTag = "Player";
    static constexpr const char* BulletTag = "Bullet";
    static constexpr const char* EnemyTag = "Enemy";
    static constexpr const char* UpTag = "Up";
    static constexpr const char* DownTag = "Down";
    static constexpr const char* LeftTag = "Left";
    static constexpr const char* RightTag = "Right";
    static constexpr const char* ItemTag = "Item";
    static constexpr const char* PlayerDeathTag = "PlayerDeath";
    static constexpr const char* CrumplezoneTag = "Crumplezone";
    static constexpr const char* ExcellentTag = "Excellent";

    // Attribute names: the attribute table's rows and the power-up pickups.
    static constexpr const char* AttackName = "attack";
    static constexpr const char* SpeedName = "speed";
    static constexpr const char* MoreName = "more";
    static constexpr const char* CritName = "crit";

    // Sound clips, loaded from "Sound/" + name.
    static constexpr const char* SoundMain = "main";
    static constexpr const char* SoundGame = "game";
    static constexpr const char* SoundButton = "button";
    static constexpr const char* SoundHit = "hit";
    static constexpr const char* SoundItem = "item";
    static constexpr const char* SoundDeath = "death";
    static constexpr const char* SoundExcellent = "excellent";

    // Configuration tables (XML text resources).
    static constexpr const char* XmlEnemyPath = "Data/Enemy";
    static constexpr const char* XmlAttributePath = "Data/Attribute";
    static constexpr const char* XmlSuitPath = "Data/Suit";
};

}  // namespace blockshot
