#include "replay/ReplaySession.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>

#include "BuildSettings.h"
#include "core/GameDataManager.h"
#include "platform/app/Engine.h"
#include "platform/crypto/Crypto.h"
#include "persistence/JsonSaver.h"
#include "platform/replay/RecordTarget.h"
#include "platform/replay/ReplayFolder.h"
#include "platform/replay/ReplayReader.h"
#include "platform/scene/Scene.h"

namespace blockshot {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kHashDigits = 16;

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
    if (!engine::ReplayReader::Read(file, BuildSettings::kGameVersion, m_replay, error)) return false;
    std::string pattern = (fs::temp_directory_path() / "blockshot-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a scratch folder to replay in under " + fs::temp_directory_path().string();
        return false;
    }
    m_scratchFolder = pattern;
    if (const std::optional<std::string>& save = m_replay.header.saveRecord) {
        std::ofstream out(GameDataManager::SaveFileIn(m_scratchFolder.string()), std::ios::binary);
        out.write(save->data(), static_cast<std::streamsize>(save->size()));
        if (!out) {
            error = "cannot write the recorded save into " + m_scratchFolder.string();
            return false;
        }
    }
    config.seed = m_replay.header.seed;
    config.date = m_replay.header.date;
    config.screenSize = m_replay.header.screen;
    config.dataDir = m_scratchFolder;
    m_player.emplace(m_replay);
    return true;
}

bool ReplaySession::CheckRecordTarget(engine::Engine& engine, const fs::path& file, std::string& error) {
    return file.empty() || engine::RecordTarget::Allowed(file, engine.device().dataFolder(), error);
}

bool ReplaySession::StartRecording(engine::Engine& engine, const fs::path& file, std::string& error) {
    const std::string dataFolder = engine.device().dataFolder();
    engine::ReplayHeader header;
    header.gameVersion = BuildSettings::kGameVersion;
    header.seed = engine.config().seed;
    header.date = engine.device().LocalDate();
    header.screen = engine.config().screenSize;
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

float ReplaySession::BeginFrame(engine::Engine& engine, long long frame, float dt) {
    if (m_player) return m_player->Feed(frame, engine.events(), engine.ads());
    if (m_recorder) m_recorder->BeginFrame(frame, dt);
    return dt;
}

void ReplaySession::EndFrame(engine::Engine& engine) {
    ObserveRuns(engine);
    if (m_recorder) m_recorder->EndFrame();
}

void ReplaySession::ObserveRuns(engine::Engine& engine) {
    if (const GameDataManager* data = GameDataManager::Instance()) m_tally.Observe(*data, engine.scene().clock().timeAsDouble());
}

int ReplaySession::Finish(engine::Engine& engine, long long framesPlayed, bool report) {
    const std::string hash = SaveHash(engine.device().dataFolder());
    if (m_recorder) {
        if (!m_recorder->Finish(framesPlayed, hash)) {
            std::fprintf(stderr, "blockshot: could not finish the replay %s\n", m_recorder->file().string().c_str());
        }
        if (!m_keptCopy.empty()) {
            std::error_code ec;
            fs::copy_file(m_recorder->file(), m_keptCopy, fs::copy_options::overwrite_existing, ec);
            engine::ReplayFolder(engine.device().dataFolder()).Prune();
        }
        m_recorder.reset();
    }
    if (report) PrintSummary(hash);
    if (!m_player) return 0;
    if (!m_replay.damage.empty()) {
        std::fprintf(stderr, "blockshot: %s\n", m_replay.damage.c_str());
        return 1;
    }
    if (framesPlayed < m_replay.frames) {
        std::printf("replay: stopped at frame %lld of %lld\n", framesPlayed, m_replay.frames);
        return 0;
    }
    if (m_replay.finalSaveHash.empty()) {
        std::printf("replay: played to its end (the recording kept no save hash to compare)\n");
        return 0;
    }
    if (m_replay.finalSaveHash != hash) {
        std::fprintf(stderr, "blockshot: the replay ended with save hash %s, the recording with %s\n", hash.c_str(),
                     m_replay.finalSaveHash.c_str());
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
