// Pictures of how a run looks, for docs/feel: a fresh and a levelled run and a death at two
// screen sizes, and contact sheets of every frame of half a second of a hit, a critical hit,
// a star row's shake and a death (left to right, top to bottom). Written only when
// BLOCKSHOT_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FeelGame.h"
#include "GameIdentity.h"
#include "core/GameDataManager.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/BulletMove.h"
#include "gameplay/PlayerMove.h"
#include "gameplay/EnemyUnit.h"
#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/app/render/HeadlessCanvas.h"
#include "platform/app/render/Renderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"

namespace blockshot::test {
namespace {

namespace fs = std::filesystem;

constexpr int kHalfSecond = 30;
constexpr int kColumns = 6;

// Renders frames with one canvas (its caches warm, as in play) and lays them out as a sheet.
class Sequence {
public:
    Sequence(FeelGame& game, fs::path folder)
        : m_game(game), m_folder(std::move(folder)),
          m_canvas(game.harness().engine().config().assetsDir / kFontPath, game.harness().engine().config().screenSize) {}

    void Shot(const fs::path& file) { ASSERT_TRUE(m_canvas.renderer().SavePng(m_game.scene(), file.string())); }

    // Every frame for half a second, `crop` of each (screen pixels, y down) scaled by `scale`.
    void Record(const std::string& name, SDL_Rect crop, float scale) {
        std::vector<fs::path> frames;
        for (int i = 0; i < kHalfSecond; ++i) {
            frames.push_back(m_folder / (name + "-" + std::to_string(i) + ".png"));
            Shot(frames.back());
            m_game.Step();
        }
        const int cellW = static_cast<int>(crop.w * scale);
        const int cellH = static_cast<int>(crop.h * scale);
        const int rows = (kHalfSecond + kColumns - 1) / kColumns;
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cellW * kColumns + kColumns + 1, cellH * rows + rows + 1, 32, SDL_PIXELFORMAT_RGB888);
        SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 90, 90, 110));
        for (int i = 0; i < kHalfSecond; ++i) {
            SDL_Surface* frame = IMG_Load(frames[static_cast<std::size_t>(i)].c_str());
            ASSERT_NE(frame, nullptr);
            SDL_Rect to{1 + (i % kColumns) * (cellW + 1), 1 + (i / kColumns) * (cellH + 1), cellW, cellH};
            SDL_Rect from = crop;
            SDL_BlitScaled(frame, &from, sheet, &to);
            SDL_FreeSurface(frame);
            fs::remove(frames[static_cast<std::size_t>(i)]);
        }
        ASSERT_EQ(IMG_SavePNG(sheet, (m_folder / (name + ".png")).c_str()), 0);
        SDL_FreeSurface(sheet);
    }

private:
    FeelGame& m_game;
    fs::path m_folder;
    engine::HeadlessCanvas m_canvas;
};

fs::path Folder() {
    const char* folder = std::getenv("BLOCKSHOT_SCREENSHOT_DIR");
    if (!folder) return {};
    const fs::path dir = fs::path(folder) / "feel";
    fs::create_directories(dir);
    return dir;
}

void Autoplay(FeelGame& game, int frames) {
    AutoPlayer player(game.scene());
    for (int i = 0; i < frames && game.data().m_bIsMovement; ++i) {
        player.Act(game.harness().engine().events());
        game.Step();
    }
}

void Level(FeelGame& game, int attack, int speed, int crit) {
    for (AttributeData& row : game.data().m_listAttributeData) {
        if (row.name == "attack") row.level = attack;
        if (row.name == "speed") row.level = speed;
        if (row.name == "crit") row.level = crit;
    }
}

// A block near the middle of the lowest row, well on screen.
SDL_Rect AroundBlock(FeelGame& game, EnemyUnit& block) {
    engine::Vector2 c[4];
    block.transform().WorldCorners(c);
    const int height = static_cast<int>(game.scene().screenSize().y);
    const int cx = static_cast<int>((c[0].x + c[2].x) * 0.5f);
    const int cy = height - static_cast<int>((c[0].y + c[2].y) * 0.5f);
    return SDL_Rect{std::max(0, cx - 200), std::max(0, cy - 260), 400, 400};
}

TEST(FeelPictures, RunsAndDeathsAtTwoSizes) {
    const fs::path dir = Folder();
    if (dir.empty()) GTEST_SKIP() << "set BLOCKSHOT_SCREENSHOT_DIR to write the pictures";
    for (const engine::Vector2 screen : {engine::Vector2{1080.0f, 1920.0f}, engine::Vector2{720.0f, 1280.0f}}) {
        const std::string size = std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
        {
            // A first run before the player has moved: the hint shows.
            FeelGame game({screen, 7, R"({"bestScore": 180})"});
            game.StartRun();
            game.Step(60 * 3);
            game.Screenshot(dir / ("fresh-run-" + size + ".png"));
        }
        {
            FeelGame game({screen, 11, R"({"bestScore": 90000, "hintShown": true})"});
            Level(game, 20, 12, 10);
            game.StartRun();
            Autoplay(game, 60 * 9);
            game.Screenshot(dir / ("levelled-run-" + size + ".png"));
        }
        {
            FeelGame game({screen, 7, R"({"bestScore": 300})"});
            game.harness().engine().ads().LoadNow();
            game.Step();
            game.DieWithScore(420.0f);
            game.Step(6);
            game.Screenshot(dir / ("death-" + size + ".png"));
            game.harness().Click("UIEndPanel/Panel/Main");
            game.Step(2);
            game.Screenshot(dir / ("menu-new-best-" + size + ".png"));
        }
        {
            // Both suits picked up: their icons in the timer slots keep the sprites' shapes.
            FeelGame game({screen, 7, R"({"bestScore": 300, "hintShown": true})"});
            game.StartRun();
            game.Step(60);
            PlayerMove& ship = game.ship();
            engine::ResourceStore& store = *game.scene().services().resources;
            PlayerMove::m_suitDeploy.sprite = store.LoadSprite("102");
            BulletMove::m_suitDeploy.sprite = store.LoadSprite("202");
            ship.m_bIsSuitEquip = ship.m_bIsSuitWeapon = true;
            ship.m_fSuitEquipTime = ship.m_fSuitWeaponTime = game.scene().clock().time();
            game.Step(30);
            game.Screenshot(dir / ("suit-timers-" + size + ".png"));
        }
    }
}

TEST(FeelPictures, HalfASecondOfAHitACritAStarRowAndADeath) {
    const fs::path dir = Folder();
    if (dir.empty()) GTEST_SKIP() << "set BLOCKSHOT_SCREENSHOT_DIR to write the pictures";
    for (const bool critical : {false, true}) {
        FeelGame game({{1080.0f, 1920.0f}, 7, R"({"hintShown": true})"});
        game.StartRun();
        game.Step(100);  // the rows well on screen
        game.data().m_bIsMovement = false;
        game.data().m_iBulletCrit = critical ? 200.0f : 0.0f;
        game.data().m_iBulletAttack = 9;
        EnemyUnit& block = game.SomeBlock();
        // One point above the new toughness, so the label counts down to 400 before the
        // first recorded frame instead of showing the row's own number for one frame.
        block.m_fHp = 400.0f;
        block.m_fTempHp = 401.0f;
        game.Step();
        Sequence sequence(game, dir);
        const SDL_Rect crop = AroundBlock(game, block);
        game.Hit(block);
        sequence.Record(critical ? "crit" : "hit", crop, 0.5f);
    }
    {
        FeelGame game({{1080.0f, 1920.0f}, 7, R"({"hintShown": true})"});
        game.StartRun();
        game.Step(100);
        game.data().m_bIsMovement = false;
        EnemyUnit& block = game.SomeBlock();
        block.m_enemyAttribute.star = true;
        block.m_fHp = 1.0f;
        game.data().m_iBulletAttack = 5;
        Sequence sequence(game, dir);
        const SDL_Rect crop = AroundBlock(game, block);
        game.Hit(block);
        sequence.Record("star-row", SDL_Rect{0, std::max(0, crop.y - 200), 1080, 800}, 0.25f);
    }
    {
        FeelGame game({{1080.0f, 1920.0f}, 7, R"({"hintShown": true})"});
        game.harness().engine().ads().LoadNow();
        game.Step();
        game.StartRun();
        game.data().m_iBulletAttack = 0;
        game.data().m_fCurScore = 260.0f;
        Sequence sequence(game, dir);
        // Half a second from the frame of the death.
        for (int frame = 0; frame < 60 * 8 && game.data().m_bIsMovement; ++frame) game.Step();
        sequence.Record("death", SDL_Rect{0, 520, 1080, 1400}, 0.25f);
    }
}

}  // namespace
}  // namespace blockshot::test
