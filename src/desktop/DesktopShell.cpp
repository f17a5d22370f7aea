#include "desktop/DesktopShell.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "desktop/DesktopControls.h"
#include "desktop/PauseOverlay.h"
#include "desktop/QuitDialog.h"
#include "desktop/ScreenshotFolder.h"
#include "desktop/ScreenshotNotice.h"
#include "desktop/TouchPause.h"
#include "desktop/VolumePanel.h"
#include "gameplay/RunClose.h"
#include "feedback/RunRecords.h"
#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace blockshot {

DesktopShell::DesktopShell(engine::Engine& engine, std::filesystem::path folder)
    : m_engine(engine), m_folder(std::move(folder)), m_settingsFile(m_folder) {
    std::string problem;
    m_settings = DesktopSettings::Load(m_folder, problem);
    if (!problem.empty()) m_engine.device().Log(engine::Device::LogLevel::Warning, problem);
    m_engine.audio().SetMasterVolumes(m_settings.musicVolume, m_settings.effectsVolume);
}

void DesktopShell::AttachRecords(const char* moveHint) {
    RunRecords::Attach(m_engine.scene().CreateObject("Records"), *this, moveHint);
}

void DesktopShell::Attach() {
    engine::Scene& scene = m_engine.scene();
    engine::GameObject& root = scene.CreateObject("Desktop");
    m_controls = &root.AddComponent<DesktopControls>();
    m_pause = &PauseOverlay::Build(scene);
    QuitDialog& quit = QuitDialog::Build(scene, [this] { RequestQuit(); });
    m_volume = &VolumePanel::Build(scene, *this);
    m_notice = &ScreenshotNotice::Build(scene);
    m_controls->Bind(*this, *m_pause, quit, m_engine.ads());
}

void DesktopShell::AttachTouchPause() {
    engine::Scene& scene = m_engine.scene();
    m_pause = &PauseOverlay::Build(scene, PauseOverlay::kTouchCaption);
    TouchPause::Attach(scene.CreateObject("TouchPause"), *m_pause);
}

void DesktopShell::BankOpenRun() {
    if (m_pause) m_pause->Resume();
    RunClose::BankOpenRun(m_engine.scene());
}

void DesktopShell::SaveSettings() {
    std::string problem;
    if (!m_settingsFile.Write(m_settings, problem)) m_engine.device().Log(problem);
}

void DesktopShell::RecordRun(float score) {
    m_settings.RecordRun(score);
    SaveSettings();
}

std::filesystem::path DesktopShell::NextScreenshotFile(std::string& error) const {
    return ScreenshotFolder::NextFile(ScreenshotFolder::Folder(m_folder), std::time(nullptr), error);
}

void DesktopShell::ScreenshotTaken(const std::filesystem::path& file, bool saved, const std::string& error) {
    const std::string where = saved ? "screenshot: " + file.string() : "screenshot not saved: " + (error.empty() ? file.string() : error);
    m_engine.device().Log(saved ? engine::Device::LogLevel::Info : engine::Device::LogLevel::Warning, where);
    if (!m_notice) return;
    // The home folder as the player writes it.
    std::string shown = saved ? file.string() : (error.empty() ? "could not write " + file.string() : error);
    if (const char* home = std::getenv("HOME"); home && *home && shown.rfind(home, 0) == 0) shown = "~" + shown.substr(std::strlen(home));
    m_notice->Show(saved ? "SCREENSHOT SAVED" : "SCREENSHOT NOT SAVED", std::move(shown));
}

void DesktopShell::FramePassed(float seconds) {
    if (m_notice) m_notice->FramePassed(seconds);
}

bool DesktopShell::runInProgress() const { return m_controls && m_controls->RunInProgress(); }

const DesktopShell::TopCard* DesktopShell::topCard() const {
    return m_topCard.card && m_topCard.card->activeInHierarchy() ? &m_topCard : nullptr;
}

}  // namespace blockshot
