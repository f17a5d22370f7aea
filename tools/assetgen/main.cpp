// assetgen OUTDIR FONTFILE [--contact-sheet FILE]
// Draws the game's sprites into OUTDIR/Sprites, its desktop icons into OUTDIR/Icons and
// synthesises its sounds into OUTDIR/Sound.
// Everything is seeded, so every build produces the same files.
#include "ContactSheet.h"
#include "Families.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: assetgen OUTDIR FONTFILE [--contact-sheet FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace blockshot::assetgen;
    if (argc != 3 && argc != 5) {
        return Usage();
    }
    const std::string outDir = argv[1];
    const std::string fontPath = argv[2];
    std::string sheetPath;
    if (argc == 5) {
        if (std::string(argv[3]) != "--contact-sheet") {
            return Usage();
        }
        sheetPath = argv[4];
    }
    if (!std::filesystem::is_regular_file(fontPath)) {
        std::fprintf(stderr, "assetgen: font file %s not found\n", fontPath.c_str());
        return 1;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "assetgen: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    try {
        const std::string spriteDir = outDir + "/Sprites";
        const std::string soundDir = outDir + "/Sound";
        std::filesystem::create_directories(spriteDir);
        std::filesystem::create_directories(soundDir);

        const TextArt text(fontPath);
        SpriteWriter writer(spriteDir, !sheetPath.empty());
        DrawBlocks(writer);
        DrawShips(writer);
        DrawShots(writer);
        DrawPickups(writer);
        DrawUi(writer);
        DrawLogos(writer, text);
        DrawEffects(writer, text);
        DrawBackground(writer);
        WriteIcons(outDir + "/Icons");
        WriteSounds(soundDir);
        if (!sheetPath.empty()) {
            WriteContactSheet(writer, text, sheetPath);
        }
        std::printf("assetgen: %d sprites and 8 sounds written to %s\n", writer.Count(), outDir.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "assetgen: %s\n", error.what());
        status = 1;
    }
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return status;
}
