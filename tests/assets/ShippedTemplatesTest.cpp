// Every template the game ships builds, wakes and plays a few frames next to the main scene,
// so a broken property anywhere fails here rather than the first time a player meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameComponents.h"
#include "GameIdentity.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "support/SceneHarness.h"

namespace {

// "Prefabs/bullet" for each template in the game's template folders of the built assets.
std::vector<std::string> ShippedTemplates() {
    const engine::ResourceStore assets(BLOCKSHOT_TEST_ASSETS);
    std::vector<std::string> paths;
    for (const char* folder : blockshot::kTemplateFolders) {
        for (std::string& path : assets.TemplatePathsIn(folder)) paths.push_back(std::move(path));
    }
    return paths;
}

// Booted as the game boots, with its templates checked before the main scene is built.
HarnessOptions GameOptions() {
    HarnessOptions options;
    options.registerComponents = blockshot::RegisterGameComponents;
    options.templateFolders.assign(blockshot::kTemplateFolders.begin(), blockshot::kTemplateFolders.end());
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
