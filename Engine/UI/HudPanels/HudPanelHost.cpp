// Passes what the panels ask of the match to the HUD manager, the local input and the simulation's input; it decides
// nothing of its own.

#include "Engine/UI/HudPanels/HudPanelHost.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Presentation/Sound/SoundManager.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/SimContext.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/MatchCamera/CameraController.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Graphics/Resources/Sprite.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

HudPanelHost::HudPanelHost(HudManager& hud) : m_hud(hud) {}

Simulation::InputSystem* HudPanelHost::Input() const
{
    Simulation::SimContext* sim = m_hud.Sim();
    // Input may be empty even when there is a simulation, so both are checked. The `&*` turns the
    // held system into a plain pointer, and callers treat null as nothing to do.
    return sim && sim->Input ? &*sim->Input : nullptr;
}

int HudPanelHost::UpdateCounter() const
{
    return m_hud.UpdateCounter();
}

std::string HudPanelHost::Translate(const std::string& key)
{
    return m_hud.Ui().Texts.GetTranslationResolvingReferences(key);
}

std::string HudPanelHost::Translate(const std::string& key, const TextParameters& parameters)
{
    return m_hud.Ui().Texts.GetTranslationResolvingReferences(key, parameters);
}

std::optional<std::string> HudPanelHost::TranslateTerm(const std::string& term)
{
    // The service is looked up at each call, so a Localization added to the scene later is found.
    // Without one the result is empty, which differs from a translation that is an empty text.
    const Localization* localization = m_hud.GetScene().FindService<Localization>();
    return localization ? localization->Translate(term) : std::nullopt;
}

SpritePtr HudPanelHost::FindImage(const std::string& name)
{
    return m_hud.Ui().Images.FindImage(name);
}

void HudPanelHost::RunAfterFrames(int frames, std::function<void()> action)
{
    m_hud.RunAfterFrames(frames, std::move(action));
}

SceneObject& HudPanelHost::ClickHelperTemplate()
{
    // The pool's enum value is the index into PoolTemplates, so the enum and the table must keep
    // the same order. The caller gets the template object itself, not a copy taken from the pool.
    return m_hud.Require(HudManager::PoolTemplates[static_cast<std::size_t>(HudManager::Pool::ClickHelper)]);
}

void HudPanelHost::SystemPause()
{
    // A pause asked for before there is an input system is dropped, not remembered, so it does not
    // take effect once the match starts.
    if (Simulation::InputSystem* input = Input())
        input->Time().SystemPause();
}

void HudPanelHost::SystemResume()
{
    if (Simulation::InputSystem* input = Input())
        input->Time().SystemResume();
}

void HudPanelHost::EnqueueRunTriggerCallback(int instanceId)
{
    m_hud.OnBigHeadMessageDismissed(instanceId);
}

void HudPanelHost::OnSpellButtonClicked(Entity caster, const Data::AbilityInfo& ability)
{
    m_hud.Input().OnSpellButtonClicked(caster, ability);
}

const SelectionStatus& HudPanelHost::Selection() const
{
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    // This one is const and shared by all hosts.
    static const SelectionStatus nothing;
    return m_hud.LocalInput() ? m_hud.LocalInput()->SelectionStatus : nothing;
}

void HudPanelHost::EnqueueInputEvent(const LocalInputSystem::InputEvent& event)
{
    // Without a local input the event is dropped, not kept for later.
    if (LocalInputSystem* input = m_hud.LocalInput())
        input->EnqueueInputEvent(event);
}

void HudPanelHost::LoadTemplate(const std::string& address, std::function<void(std::shared_ptr<ObjectTemplate>)> done)
{
    // The load runs as a routine of the HUD manager, and `done` is moved into it. Whatever the
    // callback captures must still be valid when the load calls it, which may be after this method
    // has returned.
    m_hud.StartRoutine(Assets::AssetLoader::Of(m_hud.GetScene()).LoadAsset<ObjectTemplate>(address, std::move(done)));
}

void HudPanelHost::LoadAudioClip(const std::string& address, std::function<void(std::shared_ptr<AudioClip>)> done)
{
    m_hud.StartRoutine(Assets::AssetLoader::Of(m_hud.GetScene()).LoadAsset<AudioClip>(address, std::move(done)));
}

Vec3 HudPanelHost::WorldToScreenPoint(Vec3 position)
{
    return m_hud.WorldPositionToScreenPosition(position);
}

Vec3 HudPanelHost::WorldToViewportPoint(Vec3 position)
{
    return m_hud.WorldPositionToViewport(position);
}

void HudPanelHost::AdjustCameraForTowerMenu(Vec3 tower)
{
    if (CameraController* camera = m_hud.GetScene().FindFirst<CameraController>())
        camera->AdjustForTowerMenu(tower);
}

int HudPanelHost::LastPlayerGold() const
{
    return m_hud.Gold().LastPlayerGold();
}

void HudPanelHost::ShowNotification(const std::string& message)
{
    m_hud.Marks().ShowNotification(message);
}

float HudPanelHost::GameDeltaTime() const
{
    // The game's step, counted on the rendered frame that took it: a pause stops it and fast-forward speeds it up.
    const Simulation::InputSystem* input = Input();
    // A rendered frame without a new game step gives 0, so a caller that adds up the results
    // counts each step once. With a step of 0.05 and two rendered frames per step, the calls give
    // 0.05 and then 0, not 0.1 in total.
    return input && input->Clock().NewFrame ? input->Clock().ScaledDeltaTime.AsFloat() : 0;
}

float HudPanelHost::ShipHealthBarHeight() const
{
    return m_hud.ShipHealthBarHeight;
}

float HudPanelHost::HeroHealthBarHeight() const
{
    return m_hud.HeroHealthBarHeight;
}

SpritePtr HudPanelHost::FindAffinityIcon(int affinityIndex)
{
    // Affinities count from 1 and the names from 0. With four names, 1 to 4 are accepted and 4
    // reads the name at index 3, while 0 and 5 give null.
    if (affinityIndex < 1 || affinityIndex > static_cast<int>(HudManager::AffinityIconNames.size()))
        return nullptr;
    const std::string& name = HudManager::AffinityIconNames[affinityIndex - 1];
    const auto& atlas = m_hud.Ui().Images.BaseSpriteAtlas;
    return atlas ? atlas->Find(name) : nullptr;
}

void HudPanelHost::ShowPauseMenu()
{
    m_hud.ShowPauseMenu();
}

void HudPanelHost::HidePauseMenu()
{
    m_hud.HidePauseMenu();
}

void HudPanelHost::OnQuestionButton()
{
    m_hud.PauseMenu().OnQuestionButton();
}

void HudPanelHost::SetFastForward(bool enable)
{
    m_hud.Input().SetFastForward(enable);
}

bool HudPanelHost::IsMultiplayer() const
{
    const Simulation::SimContext* sim = m_hud.Sim();
    // Before there is a simulation the match counts as single player.
    return sim && sim->Data.IsMultiplayer;
}

void HudPanelHost::Quit()
{
    m_hud.End().QuitMatch();
}

void HudPanelHost::Restart()
{
    m_hud.End().RestartMatch();
}

void HudPanelHost::SendCommand(const std::string& command)
{
    m_hud.Game().SendCommand(command, {});
}

void HudPanelHost::SetMusicPlaying(bool playing)
{
    // The sound manager is looked up at each call, and without one in the scene the request has no
    // effect.
    if (Presentation::SoundManager* music = m_hud.GetScene().FindFirst<Presentation::SoundManager>())
        playing ? music->Resume() : music->Pause();
}

void HudPanelHost::LogEvent(const std::string& name, const EventParameters& parameters)
{
    HudAnalytics* analytics = m_hud.Analytics();
    if (!analytics)
        return;
    // The parameters are turned into Json after the null check, so a HUD without analytics does
    // not pay for the conversion.
    analytics->LogEvent(name, Json(parameters));
}

bool HudPanelHost::LogDevEvents() const
{
    const HudAnalytics* analytics = m_hud.Analytics();
    return analytics && analytics->LogDevEvents();
}

const std::string& HudPanelHost::Level() const
{
    return m_hud.Level();
}

int HudPanelHost::CurrentWaveId() const
{
    const Simulation::SimContext* sim = m_hud.Sim();
    // The answer is 0 while there is no simulation or it has no spawn system, so a caller can ask
    // at any time.
    return sim && sim->Spawn ? sim->Spawn->GetCurrentWaveId() : 0;
}

} // namespace ZEVO::Engine::UI
