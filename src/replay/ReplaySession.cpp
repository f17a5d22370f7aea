#include "replay/ReplaySession.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>

#include "BuildSettings.h"
#include "core/GameDataManager.h"
#include "desktop/DesktopSettings.h"
#include "persistence/JsonSaver.h"
#include "platform/app/Engine.h"
#include "platform/crypto/Crypto.h"
#include "platform/replay/RecordTarget.h"
#include "platform/replay/ReplayFolder.h"
#include "platform/replay/ReplayReader.h"
#include "platform/replay/ReplayVerdict.h"
#include "platform/scene/Scene.h"

namespace blockshot {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kHashDigits = 16;
constexpr const char* kFollowMouse = "follow-mouse";

// A save file's bytes; none when there is no file or it cannot be read (a folder of that name).
std::optional<std::string> ReadSave(const std::string& dataFolder) {
    const std::string file = GameDataManager::SaveFileIn(dataFolder);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    try {
        return JsonSaver::ReadFile(file);
    } catch (const SaveFileError&) {
        return std::nullopt;
    }
}

}  // namespace

ReplaySession::~ReplaySession() {
    if (m_scratchFolder.empty()) return;
    std::error_code ec;
    fs::remove_all(m_scratchFolder, ec);
}

std::string ReplaySession::SaveHash(const std::string& dataFolder) {
    const std::optional<std::string> bytes = ReadSave(dataFolder);
    if (!bytes) return "none";
    unsigned char digest[engine::crypto::kSha256Bytes];
    if (!engine::crypto::Sha256(*bytes, digest)) return "unknown";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < engine::crypto::kSha256Bytes && text.size() < kHashDigits; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return text;
}

bool ReplaySession::LoadReplay(const fs::path& file, engine::EngineConfig& config, std::string& error) {
    if (!m_reader.Open(file, BuildSettings::kGameVersion, error)) return false;
    const engine::ReplayHeader& header = m_reader.header();
    DesktopSettings settings;
    for (const engine::ReplaySetting& setting : header.settings) {
        if (setting.name != kFollowMouse || (setting.value != "on" && setting.value != "off")) {
            error = file.string() + ": the setting '" + setting.name + " " + setting.value + "' is not one this game has";
            return false;
        }
        settings.followMouse = setting.value == "on";
    }
    std::string pattern = (fs::temp_directory_path() / "blockshot-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a scratch folder to replay in under " + fs::temp_directory_path().string();
        return false;
    }
    m_scratchFolder = pattern;
    if (const std::optional<std::string>& save = header.saveRecord) {
        std::ofstream out(GameDataManager::SaveFileIn(m_scratchFolder.string()), std::ios::binary);
        out.write(save->data(), static_cast<std::streamsize>(save->size()));
        if (!out) {
            error = "cannot write the recorded save into " + m_scratchFolder.string();
            return false;
        }
    }
    // The recorded settings, where the replayed game looks for them.
    if (!settings.Save(m_scratchFolder, error)) return false;
    config.seed = header.seed;
    config.date = header.date;
    config.screenSize = header.screen;
    config.dataDir = m_scratchFolder;
    m_player.emplace(m_reader);
    return true;
}

bool ReplaySession::CheckRecordTarget(engine::Engine& engine, const fs::path& file, std::string& error) {
    return file.empty() || engine::RecordTarget::Allowed(file, engine.device().dataFolder(), error);
}

bool ReplaySession::StartRecording(engine::Engine& engine, const DesktopSettings& settings, const fs::path& file,
                                   std::string& error) {
    const std::string dataFolder = engine.device().dataFolder();
    engine::ReplayHeader header;
    header.gameVersion = BuildSettings::kGameVersion;
    header.seed = engine.config().seed;
    header.date = engine.device().LocalDate();
    header.screen = engine.config().screenSize;
    header.settings.push_back({kFollowMouse, settings.followMouse ? "on" : "off"});
    // The save as the boot read it, before anything was written over it.
    if (GameDataManager* data = GameDataManager::Instance()) header.saveRecord = data->saveSlot().bytesRead();

    // The kept copy is a convenience: if the folder cannot be made the game still plays.
    const engine::ReplayFolder folder(dataFolder);
    std::string folderError;
    const fs::path kept = folder.NewFile(folderError);
    if (kept.empty()) engine.device().Log("replay: " + folderError);
    const fs::path target = file.empty() ? kept : file;
    if (target.empty()) return true;

    m_recorder = std::make_unique<engine::ReplayRecorder>();
    if (!m_recorder->Start(target, header, engine.events(), engine.ads(), error)) {
        m_recorder.reset();
        if (!file.empty()) return false;
        engine.device().Log("replay: " + error);
        error.clear();
        return true;
    }
    if (file.empty()) {
        folder.Prune();
    } else {
        m_keptCopy = kept;
    }
    return true;
}

bool ReplaySession::BeginFrame(engine::Engine& engine, long long frame, float& dt) {
    if (m_player) {
        m_replayOver = !m_player->Feed(frame, engine.events(), engine.ads(), dt);
        return !m_replayOver;
    }
    if (m_recorder && frame >= engine::ReplayReader::kMaxFrames) {
        // A replay holds no more; the rest of this session goes unrecorded.
        engine.device().Log("replay: the recording stops at frame " + std::to_string(frame) + ", the most a replay holds");
        FinishRecording(engine, frame, std::string());
    }
    if (m_recorder) m_recorder->BeginFrame(frame, dt);
    return true;
}

void ReplaySession::EndFrame(engine::Engine& engine) {
    ObserveRuns(engine);
    if (m_recorder) m_recorder->EndFrame();
}

void ReplaySession::ObserveRuns(engine::Engine& engine) {
    const GameDataManager* data = GameDataManager::Instance();
    if (!data || !m_tally.Observe(*data, engine.scene().clock().timeAsDouble())) return;
    if (m_recorder) m_recorder->RecordRun(m_tally.scores().back(), m_tally.lengths().back());
}

void ReplaySession::FinishRecording(engine::Engine& engine, long long frames, const std::string& hash) {
    if (!m_recorder->Finish(frames, hash)) {
        std::fprintf(stderr, "blockshot: could not finish the replay %s\n", m_recorder->file().string().c_str());
    }
    if (!m_keptCopy.empty()) {
        std::error_code ec;
        fs::copy_file(m_recorder->file(), m_keptCopy, fs::copy_options::overwrite_existing, ec);
        engine::ReplayFolder(engine.device().dataFolder()).Prune();
    }
    m_recorder.reset();
}

int ReplaySession::Finish(engine::Engine& engine, long long framesPlayed, bool report) {
    const std::string hash = SaveHash(engine.device().dataFolder());
    if (m_recorder) FinishRecording(engine, framesPlayed, hash);
    if (report) PrintSummary(hash);
    if (!m_player) return 0;
    if (!m_reader.damage().empty()) {
        std::fprintf(stderr, "blockshot: %s\n", m_reader.damage().c_str());
        return 1;
    }
    if (!m_replayOver) {
        std::printf("replay: stopped at frame %lld, before its end\n", framesPlayed);
        return 0;
    }
    const engine::ReplayOutcome recorded = m_player->Recorded();
    if (recorded.saveHash.empty()) {
        std::printf("replay: played to its end (the recording kept no outcome to compare)\n");
        return 0;
    }
    const engine::ReplayOutcome replayed{framesPlayed, m_tally.scores(), m_tally.lengths(), hash};
    if (const std::string difference = engine::ReplayVerdict::Difference(recorded, replayed); !difference.empty()) {
        std::fprintf(stderr, "blockshot: %s\n", difference.c_str());
        return 1;
    }
    std::printf("replay: ended as the recording did\n");
    return 0;
}

void ReplaySession::PrintSummary(const std::string& saveHash) const {
    std::printf("run scores: %s\n", m_tally.ScoresText().c_str());
    std::printf("run lengths (s): %s\n", m_tally.LengthsText().c_str());
    if (const GameDataManager* data = GameDataManager::Instance()) {
        std::printf("banked totals: %.0f to spend, %.0f in all\n", data->m_playerData.m_fGrossScore,
                    data->m_playerData.m_fCumulativeScore);
    }
    std::printf("save hash: %s\n", saveHash.c_str());
}

}  // namespace blockshot
