// Each configuration table kind, read and then played: the first byte picks the table
// (enemy rows, attributes, suits), the rest is its XML. A table the reader refuses must be a
// TableError; one it accepts must boot the game, lay out rows, open the suit and attribute
// screens and play a few seconds without a crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "core/TableError.h"
#include "core/TableLoader.h"
#include "platform/resources/LoadContext.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTables[] = {"Enemy.xml", "Attribute.xml", "Suit.xml"};

constexpr const char* kTour =
    "click UIMainPanel/Suit\n"
    "wait 0.3\n"
    "click UISuitPanel/Panel/Close\n"
    "click UIMainPanel/Attribute\n"
    "wait 0.3\n"
    "click UIAttributePanel/Panel/Close\n"
    "click UIMainPanel/Game\n"
    "wait 4\n";

// The built assets with a Data folder of our own, so one table can be swapped per input.
const fs::path& AssetsWithOwnTables() {
    static const fs::path assets = [] {
        const fs::path built = BuiltAssets();
        const fs::path mine = ProcessFolder("tables") / "assets";
        fs::create_directories(mine / "Data");
        for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
            if (entry.path().filename() != "Data") fs::create_directory_symlink(entry.path(), mine / entry.path().filename());
        }
        for (const char* table : kTables) fs::copy_file(built / "Data" / table, mine / "Data" / table);
        return mine;
    }();
    return assets;
}

bool Readable(std::size_t kind, const std::string& text) {
    try {
        const pugi::xml_document doc = blockshot::TableLoader::Parse(kTables[kind], text);
        std::vector<blockshot::EnemyState> enemies;
        std::vector<blockshot::AttributeData> attributes;
        std::vector<blockshot::SuitData> suits;
        if (kind == 0) blockshot::TableLoader::ReadEnemies(doc, kTables[kind], enemies);
        if (kind == 1) blockshot::TableLoader::ReadAttributes(doc, kTables[kind], attributes);
        if (kind == 2) blockshot::TableLoader::ReadSuits(doc, kTables[kind], suits);
        return true;
    } catch (const blockshot::TableError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t kind = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (!Readable(kind, text)) return 0;

    const fs::path& assets = AssetsWithOwnTables();
    const fs::path table = assets / "Data" / kTables[kind];
    const fs::path original = BuiltAssets() / "Data" / kTables[kind];
    std::ofstream(table, std::ios::binary | std::ios::trunc) << text;
    static const fs::path data_folder = ProcessFolder("tables-data");
    fs::remove(data_folder / "GameInfo.txt");
    try {
        HeadlessGame game(assets, data_folder);
        game.Play(kTour, 330);
    } catch (const blockshot::TableError&) {
        // The boot's own checks (row counts the game relies on) may still refuse it.
    } catch (const engine::TemplateError&) {
    }
    fs::copy_file(original, table, fs::copy_options::overwrite_existing);
    return 0;
}
