#include "desktop/DesktopSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "desktop/SettingsFields.h"
#include "desktop/SettingsFile.h"
#include "persistence/DamagedName.h"
#include "persistence/JsonSaver.h"

namespace blockshot {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every member is read on its own, so one bad value costs that value only; the names of the
// bad ones, in file order.
DesktopSettings Parse(const json& root, std::vector<std::string>& bad) {
    DesktopSettings s;
    for (const SettingsField& field : kSettingsFields) {
        const auto it = root.find(field.name);
        if (it != root.end() && !field.read(*it, s)) bad.emplace_back(field.name);
    }
    return s;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "\"" : ", \"") + name + "\"";
    return text;
}

}  // namespace

DesktopSettings DesktopSettings::Load(const fs::path& folder, std::string& problem) {
    problem.clear();
    const fs::path file = folder / kFileName;
    std::error_code ec;
    if (!fs::exists(file, ec)) return {};
    json root;
    try {
        root = json::parse(JsonSaver::ReadFile(file.string()));
        if (!root.is_object()) throw std::runtime_error("not a JSON object");
    } catch (const std::exception& e) {
        // Nothing in it can be trusted: it goes aside whole and the defaults stand in.
        const std::string aside = FreeDamagedName(file.string());
        fs::rename(file, aside, ec);
        problem = file.string() + ": " + e.what() + (ec ? "; left where it is" : "; kept as " + aside) +
                  ", using the default settings";
        return {};
    }
    std::vector<std::string> bad;
    DesktopSettings settings = Parse(root, bad);
    if (bad.empty()) return settings;
    // The good members stay; the file as it was is copied aside before the mended one
    // replaces it, so the next start does not find the same fault again.
    const std::string aside = FreeDamagedName(file.string());
    fs::copy_file(file, aside, ec);
    std::string kept = ec ? "; no copy could be kept (" + ec.message() + ")" : "; the file as it was is kept as " + aside;
    if (!ec) {
        std::string unsaved;
        if (!settings.Save(folder, unsaved)) kept += "; " + unsaved;
    }
    problem = file.string() + ": " + Joined(bad) + (bad.size() == 1 ? " is" : " are") +
              " not valid, using the default for " + (bad.size() == 1 ? "it" : "them") + kept;
    return settings;
}

bool DesktopSettings::Save(const fs::path& folder, std::string& problem) const {
    return SettingsFile(folder).Write(*this, problem);
}

void DesktopSettings::RecordRun(float score) {
    lastScore = score;
    bestScore = std::max(bestScore, score);
}

}  // namespace blockshot
