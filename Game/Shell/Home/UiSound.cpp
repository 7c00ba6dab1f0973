// Decides when a menu sound plays, through which source, and that none plays while the player's sound setting is off;
// also the bodies of `NPCManager`. The setting itself (the stored "PlaySound", on without a preference store) is
// decided by `Engine::IsSwitchedOn` in Engine/Common/SoundSwitches.cpp, asked through `IsUiSoundOn`. See UiSound.h.
#include "Game/Shell/Home/UiSound.h"

#include "Engine/Presentation/Renderers/Models/GpuAnimationManager.h"
#include "Game/Shell/Home/WorldObjectButton.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Widgets/Button.h"

namespace ZEVO::Tolvane {

Platform::AudioSource& UISoundManager::AddSource(const std::string& key, std::shared_ptr<Platform::AudioClip> clip)
{
    if (const auto found = m_sounds.find(key); found != m_sounds.end() && found->second) {
        found->second->SetClip(std::move(clip));
        return *found->second;
    }
    Platform::AudioSource& source = Object().CreateChild(key).Add<Platform::AudioSource>();
    source.PlayOnEnable = false;
    source.SetClip(std::move(clip));
    m_sounds.insert_or_assign(key, source);
    return source;
}

Platform::Routine UISoundManager::Load(std::string path, std::function<void(Platform::AudioSource&)> loaded)
{
    co_await Platform::NextFrame();
    std::shared_ptr<Platform::AudioClip> clip = GetScene().Assets().Load<Platform::AudioClip>(path);
    if (!clip)
        co_return;
    Platform::AudioSource& source = AddSource(path, std::move(clip));
    if (loaded)
        loaded(source);
}

void UISoundManager::LoadSound(const std::string& path)
{
    if (!HasSource(path))
        StartRoutine(Load(path, {}));
}

void UISoundManager::PlaySound(const std::string& path)
{
    if (!IsUiSoundOn(GetScene()))
        return;
    if (const auto found = m_sounds.find(path); found != m_sounds.end() && found->second)
        found->second->Play();
    else
        StartRoutine(Load(path, [](Platform::AudioSource& source) { source.Play(); }));
}

void UISoundManager::PlaySound(const std::string& name, std::shared_ptr<Platform::AudioClip> clip)
{
    if (IsUiSoundOn(GetScene()))
        AddSource(name, std::move(clip)).Play();
}

void UISoundPlayer::Describe(Platform::Fields& fields)
{
    fields.Add("SoundClip", SoundClip);
}

void UISoundPlayer::OnStart()
{
    Platform::Button* button = Object().Get<Platform::Button>();
    if (!button)
        return;
    // The button's click may take this object away while the button still calls its listeners, so the listener
    // holds this player weakly.
    m_button = *button;
    m_ticket = button->OnClick.Add([self = Platform::Handle<UISoundPlayer>(*this)] {
        if (self)
            self->Play();
    });
}

void UISoundPlayer::OnDestroy()
{
    if (m_button)
        m_button->OnClick.Remove(m_ticket);
}

void UISoundPlayer::Play()
{
    UISoundManager* sounds = UISoundManager::Instance();
    if (IsUiSoundOn(GetScene()) && sounds && SoundClip)
        sounds->PlaySound(SoundClip->Name, SoundClip);
}

void NPCManager::Initialize()
{
    if (m_gpuAnimationManager)
        return;
    using Engine::Presentation::GpuAnimationManager;
    if (GpuAnimationManager* existing = GetScene().FindFirst<GpuAnimationManager>(Platform::Search::All)) {
        m_gpuAnimationManager = *existing;
        return;
    }
    Platform::SceneObject& holder = GetScene().Create("ZEVO Player");
    holder.KeepAcrossScenes();
    GpuAnimationManager& manager = holder.Add<GpuAnimationManager>();
    manager.Init();
    m_gpuAnimationManager = manager;
}

void NPCManager::PlayAnimation(int npcId, const std::string& clipName)
{
    if (IsUiSoundOn(GetScene()) && m_gpuAnimationManager)
        m_gpuAnimationManager->PlayClip(npcId, clipName);
}

} // namespace ZEVO::Tolvane
