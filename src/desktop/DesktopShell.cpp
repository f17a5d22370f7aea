#include "desktop/DesktopShell.h"

#include "desktop/DesktopControls.h"
#include "desktop/PauseOverlay.h"
#include "desktop/QuitDialog.h"
#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Scene.h"

namespace blockshot {

DesktopShell::DesktopShell(engine::Engine& engine, std::filesystem::path folder)
    : m_engine(engine), m_folder(std::move(folder)) {
    std::string problem;
    m_settings = DesktopSettings::Load(m_folder, problem);
    if (!problem.empty()) m_engine.device().Log(engine::Device::LogLevel::Warning, problem);
    m_engine.audio().SetMasterVolumes(m_settings.musicVolume, m_settings.effectsVolume);
}

void DesktopShell::Attach() {
    engine::Scene& scene = m_engine.scene();
    engine::GameObject& root = scene.CreateObject("Desktop");
    m_controls = &root.AddComponent<DesktopControls>();
    PauseOverlay& pause = PauseOverlay::Build(scene, [this](float score) { m_controls->RunAbandoned(score); });
    QuitDialog& quit = QuitDialog::Build(scene, [this] { RequestQuit(); });
    m_controls->Bind(*this, pause, quit, m_engine.ads());
}

void DesktopShell::SaveSettings() {
    std::string problem;
    if (!m_settings.Save(m_folder, problem)) m_engine.device().Log(problem);
}

void DesktopShell::RecordRun(float score) {
    m_settings.RecordRun(score);
    SaveSettings();
}

bool DesktopShell::runInProgress() const { return m_controls && m_controls->RunInProgress(); }

}  // namespace blockshot
