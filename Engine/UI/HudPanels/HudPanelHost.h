#pragma once

#include "Engine/UI/HudPanels/PanelHost.h"

namespace ZEVO::Engine::UI {

class HudManager;

/// The panels' view of a running match, through the HUD manager: the interface, the local player's input, and the
/// simulation's input system for pauses and script callbacks, which the panels only ever queue. Before the HUD has a
/// world, pauses, callbacks and the wave read nothing.
class HudPanelHost final : public PanelHost {
public:
    explicit HudPanelHost(HudManager& hud);

    int UpdateCounter() const override;
    std::string Translate(const std::string& key) override;
    std::string Translate(const std::string& key, const TextParameters& parameters) override;
    std::optional<std::string> TranslateTerm(const std::string& term) override;
    SpritePtr FindImage(const std::string& name) override;
    void RunAfterFrames(int frames, std::function<void()> action) override;
    SceneObject& ClickHelperTemplate() override;
    void SystemPause() override;
    void SystemResume() override;
    void EnqueueRunTriggerCallback(int instanceId) override;
    void OnSpellButtonClicked(Platform::Entity caster, const Data::AbilityInfo& ability) override;
    const SelectionStatus& Selection() const override;
    void EnqueueInputEvent(const LocalInputSystem::InputEvent& event) override;
    void LoadTemplate(const std::string& address,
                      std::function<void(std::shared_ptr<Platform::ObjectTemplate>)> done) override;
    void LoadAudioClip(const std::string& address,
                       std::function<void(std::shared_ptr<Platform::AudioClip>)> done) override;
    Vec3 WorldToScreenPoint(Vec3 position) override;
    Vec3 WorldToViewportPoint(Vec3 position) override;
    void AdjustCameraForTowerMenu(Vec3 tower) override;
    int LastPlayerGold() const override;
    void ShowNotification(const std::string& message) override;
    float GameDeltaTime() const override;
    float ShipHealthBarHeight() const override;
    float HeroHealthBarHeight() const override;
    SpritePtr FindAffinityIcon(int affinityIndex) override;
    void ShowPauseMenu() override;
    void HidePauseMenu() override;
    void OnQuestionButton() override;
    void SetFastForward(bool enable) override;
    bool IsMultiplayer() const override;
    void Quit() override;
    void Restart() override;
    void SendCommand(const std::string& command) override;
    void SetMusicPlaying(bool playing) override;
    void LogEvent(const std::string& name, const EventParameters& parameters) override;
    bool LogDevEvents() const override;
    int CurrentWaveId() const override;
    const std::string& Level() const override;

private:
    /// Null without a world.
    Simulation::InputSystem* Input() const;

    HudManager& m_hud;
};

} // namespace ZEVO::Engine::UI
