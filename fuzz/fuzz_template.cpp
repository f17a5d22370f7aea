// A template as the resource store reads one: parsed, built under the screens' layer of the
// running main scene, given a few frames, and torn down. Malformed text or nodes must be a
// TemplateError naming the file; whatever builds must live and die without a crash or a leak.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzCheck.h"
#include "HeadlessGame.h"
#include "platform/app/HeadlessApp.h"
#include "platform/app/ScriptRunner.h"
#include "platform/resources/LoadContext.h"
#include "platform/resources/Template.h"
#include "platform/resources/TemplateLoader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

constexpr const char* kFile = "Prefabs/fuzz.json";

HeadlessGame& Game() {
    static HeadlessGame game(BuiltAssets(), ProcessFolder("template"));
    return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<engine::Template> tpl;
    try {
        tpl = engine::Template::ParseText(text, kFile);
    } catch (const engine::TemplateError& e) {
        FUZZ_CHECK(std::string_view(e.what()).find(kFile) != std::string_view::npos, "a template error names the file");
        return 0;
    }
    if (tpl->isScene()) return 0;  // scenes are loaded once, at boot

    engine::Engine& engine = Game().engine();
    engine::Scene& scene = engine.scene();
    engine::GameObject* layer = engine::ScriptRunner::FindPath(scene, "UIRoot/UIRootNormal");
    FUZZ_CHECK(layer != nullptr, "the main scene has its screens' layer");
    engine::GameObject* built = nullptr;
    try {
        // As the resource store does when it loads one: the properties are checked first.
        tpl->Define(engine.components(), engine.resources());
        built = &engine::TemplateLoader(engine.components(), engine.resources()).Instantiate(scene, *tpl, layer);
    } catch (const engine::TemplateError& e) {
        FUZZ_CHECK(std::string_view(e.what()).find(kFile) != std::string_view::npos, "a property or build error names the file");
        return 0;
    }
    for (int i = 0; i < 3; ++i) engine.Step(engine::HeadlessApp::kFrameTime);
    scene.Destroy(*built);
    engine.Step(engine::HeadlessApp::kFrameTime);
    return 0;
}
