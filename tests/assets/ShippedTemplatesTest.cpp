// Every template the game ships builds, wakes and plays a few frames next to the main scene,
// so a broken property anywhere fails here rather than the first time a player meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameComponents.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "support/SceneHarness.h"

namespace {

namespace fs = std::filesystem;

// "Prefabs/bullet" for each Prefabs/*.json and PrefabUI/*.json of the built assets.
std::vector<std::string> ShippedTemplates() {
    std::vector<std::string> paths;
    for (const char* folder : {"Prefabs", "PrefabUI"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(BLOCKSHOT_TEST_ASSETS) / folder)) {
            if (entry.path().extension() == ".json") paths.push_back(std::string(folder) + "/" + entry.path().stem().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

HarnessOptions GameOptions() {
    HarnessOptions options;
    options.registerComponents = blockshot::RegisterGameComponents;
    options.loadMainScene = true;
    return options;
}

TEST(ShippedTemplates, TheMainSceneBuildsAndPlays) {
    SceneHarness harness(GameOptions());
    EXPECT_GT(harness.scene().rootCount(), 0u);
    harness.Step(30);
}

class ShippedTemplate : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedTemplate, BuildsWakesPlaysAndGoes) {
    SceneHarness harness(GameOptions());
    engine::GameObject& object = harness.Instantiate(GetParam());
    harness.Step(10);
    harness.scene().Destroy(object);
    harness.Step(2);
}

INSTANTIATE_TEST_SUITE_P(EveryOne, ShippedTemplate, ::testing::ValuesIn(ShippedTemplates()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

TEST(ShippedTemplates, TheListIsTheShippedFolders) {
    // A guard on the list above: an empty list would pass the suite by testing nothing.
    const std::vector<std::string> shipped = ShippedTemplates();
    EXPECT_NE(std::find(shipped.begin(), shipped.end(), "Prefabs/bullet"), shipped.end());
    EXPECT_NE(std::find(shipped.begin(), shipped.end(), "PrefabUI/UIMainPanel"), shipped.end());
}

}  // namespace
