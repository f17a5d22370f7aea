#pragma once
// Boots a GameDataManager the way the main scene does, in a bare scene: a device with its data
// folder in a fresh temporary directory and a fixed date, and a resource store over a folder
// of tables (the small fixture tables by default).
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "platform/device/Device.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"
#include "support/TempFolder.h"

namespace blockshot::test {

inline std::filesystem::path FreshFolder(const std::string& tag) {
    static int serial = 0;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("blockshot-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

class GameDataFixture {
public:
    explicit GameDataFixture(std::filesystem::path assets = std::filesystem::path(BLOCKSHOT_TEST_FIXTURES) / "core")
        : store(std::move(assets)) {
        device.SetEchoToStderr(false);
        device.SetDataFolder(dataFolder.path().string());
        device.SetScreenSize({900, 1600});
        device.SetFixedDate(engine::Date{2024, 6, 15});
        scene.services().device = &device;
        scene.services().resources = &store;
    }
    // Builds the manager's object and wakes it: the boot runs here.
    GameDataManager& Boot() {
        auto object = scene.CreateDetached("GameDataManager");
        GameDataManager& manager = object->AddComponent<GameDataManager>();
        if (beforeBoot) beforeBoot(manager);
        for (const std::string& name : suitSprites) {
            sprites.push_back(std::make_unique<engine::Sprite>(
                name, SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32)));
            manager.m_spritesSuit.push_back(sprites.back().get());
        }
        owner = &scene.Adopt(std::move(object));
        return manager;
    }

    // A second start of the app over the same data folder.
    GameDataManager& Restart() {
        scene.Destroy(*owner);
        scene.FlushDestroys();
        return Boot();
    }

    std::string SaveFile() const { return (dataFolder.path() / "GameInfo.txt").string(); }

    TempFolder dataFolder;  // before the device, which logs into it until it goes
    engine::Device device;
    engine::ResourceStore store;
    std::vector<std::string> suitSprites{"101", "102", "201", "203", "401"};
    std::vector<std::unique_ptr<engine::Sprite>> sprites;  // outlive the scene's objects
    engine::Scene scene{{900, 1600}};
    engine::GameObject* owner = nullptr;
    std::function<void(GameDataManager&)> beforeBoot;  // runs on each new manager before its boot
};

}  // namespace blockshot::test
