// A busy play-field frame drawn whole by the software renderer at the full 1080 x 1920: a
// background, 79 block sprites and 25 labels (already in the text cache, as in steady play);
// and the cost of fitting labels whose numbers change every frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/render/FontSet.h"
#include "platform/app/render/HeadlessCanvas.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using namespace engine;

constexpr Vector2 kScreen{1080.0f, 1920.0f};
constexpr const char* kFontPath = "Fonts/DejaVuSans-Bold.ttf";  // in the built assets

std::unique_ptr<Sprite> GradientSprite(const std::string& name, int size, Uint8 red) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < size; ++y) {
        const SDL_Rect row{0, y, size, 1};
        SDL_FillRect(s, &row, SDL_MapRGBA(s->format, red, static_cast<Uint8>(255 * y / size), 180, 255));
    }
    return std::make_unique<Sprite>(name, s);
}

void Place(GameObject& o, float x, float y, float w, float h) {
    o.transform().SetAnchors({0, 0}, {0, 0});
    o.transform().SetPivot({0, 0});
    o.transform().SetAnchoredPosition({x, y});
    o.transform().SetSizeDelta({w, h});
}

void BM_SoftwareFrame(benchmark::State& state) {
    const std::filesystem::path font = std::filesystem::path(BLOCKSHOT_BENCH_ASSETS) / kFontPath;
    HeadlessCanvas canvas(font, kScreen);
    Scene scene(kScreen);
    std::vector<std::unique_ptr<Sprite>> sprites;
    sprites.push_back(GradientSprite("background", 256, 20));
    for (int i = 0; i < 6; ++i) sprites.push_back(GradientSprite("block_" + std::to_string(i), 128, static_cast<Uint8>(60 + 30 * i)));

    GameObject& background = scene.CreateObject("background");
    Place(background, 0, 0, kScreen.x, kScreen.y);
    background.AddComponent<Image>().SetSprite(sprites[0].get());
    for (int i = 0; i < 79; ++i) {
        GameObject& block = scene.CreateObject("block");
        Place(block, 20.0f + (i % 8) * 130.0f, 200.0f + (i / 8) * 160.0f, 120, 120);
        block.AddComponent<Image>().SetSprite(sprites[1 + i % 6].get());
    }
    for (int i = 0; i < 25; ++i) {
        GameObject& label = scene.CreateObject("label");
        Place(label, 20.0f + (i % 5) * 210.0f, 150.0f + (i / 5) * 320.0f, 200, 80);
        Text& text = label.AddComponent<Text>();
        text.SetText(std::to_string(1000 + i * 37));
        text.SetFontSize(48);
        text.SetAlignment(TextAlignment::MiddleCenter);
    }

    canvas.renderer().Render(scene);  // fills the caches
    for (auto _ : state) {
        // Drawn whole each time, as a frame where everything moved (an unchanged frame
        // draws nothing).
        canvas.renderer().Invalidate();
        canvas.renderer().Render(scene);
    }
    state.counters["texts_rendered"] = static_cast<double>(canvas.renderer().textCache().renders());
}

// Block labels count down every frame, so a best-fit label measures its new string each frame:
// 25 labels too wide for their rect get a fresh number and are fitted, against the same with
// best fit off (range(0) = 0) as the floor of the cost.
void BM_FitCountingLabels(benchmark::State& state) {
    const std::filesystem::path font = std::filesystem::path(BLOCKSHOT_BENCH_ASSETS) / kFontPath;
    FontSet fonts(font);
    Scene scene(kScreen);
    std::vector<Text*> labels;
    for (int i = 0; i < 25; ++i) {
        GameObject& label = scene.CreateObject("label");
        Place(label, 0, 0, 180, 96);
        Text& text = label.AddComponent<Text>();
        text.SetFontSize(77);
        text.SetBestFit(state.range(0) != 0, 29);
        labels.push_back(&text);
    }
    std::vector<std::string> numbers;
    for (int i = 0; i < 64; ++i) numbers.push_back(std::to_string(1000 + i * 7) + "K");
    std::size_t next = 0;
    for (auto _ : state) {
        for (Text* text : labels) {
            text->SetText(numbers[next++ % numbers.size()]);
            benchmark::DoNotOptimize(text->FittedFontSize(fonts));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(labels.size()));
}

}  // namespace

BENCHMARK(BM_FitCountingLabels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
