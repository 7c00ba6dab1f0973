#pragma once

// What a panel may ask of the match; `HudPanelHost` implements it over the HUD manager and the simulation's input.

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Engine/UI/PlayerInput/LocalInputSystem.h"
#include "Platform/Core/Json.h"
#include "Platform/Core/OrderedMap.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ZEVO::Platform {
class AudioClip;
class ObjectTemplate;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::Data {
struct AbilityInfo;
}

namespace ZEVO::Engine::UI {

/// The tint of a figure on a panel's button that the player falls short of: the gold or mana that a tower or spell
/// costs, or a tower's build limit once it is reached. The tower menu and the ship's spell bar both use it.
constexpr Color NotEnoughTextColor{1, 0, 0, 1};

/// What the HUD's panels need of the HUD that owns them and of the match behind it. The HUD manager implements it;
/// the panels keep a reference for their whole life.
class PanelHost {
public:
    /// Numbers stay numbers, so that a field has one type in every event.
    using EventParameters = Platform::Json::Object;
    /// Values for the {[name]} parameters of a text.
    using TextParameters = Platform::OrderedMap<std::string, std::string>;

    /// Counts the HUD's late updates. A panel fed in this pass has stamped itself with the current value.
    virtual int UpdateCounter() const = 0;
    /// The text of a translation key with its references resolved; empty for an unknown key.
    virtual std::string Translate(const std::string& key) = 0;
    /// The same with every {[name]} of the text, also of the texts it refers to, given its value.
    virtual std::string Translate(const std::string& key, const TextParameters& parameters) = 0;
    /// A term's text in the player's language from the game's language files; none when they lack it.
    virtual std::optional<std::string> TranslateTerm(const std::string& term) = 0;
    /// Null for an unknown name.
    virtual SpritePtr FindImage(const std::string& name) = 0;
    /// Runs the action that many frames from now; at once when not positive.
    virtual void RunAfterFrames(int frames, std::function<void()> action) = 0;
    /// The hand that points at what to tap next; copies of it are made by the panels that show hints.
    virtual SceneObject& ClickHelperTemplate() = 0;

    /// Holds the game while the player reads. Every pause is released by one resume.
    virtual void SystemPause() = 0;
    virtual void SystemResume() = 0;
    /// Runs the scripts' callback of that id in a later frame: they hear that the player dismissed a message.
    virtual void EnqueueRunTriggerCallback(int instanceId) = 0;
    /// Queues the cast of `ability` by `caster` as the local player's input.
    virtual void OnSpellButtonClicked(Platform::Entity caster, const Data::AbilityInfo& ability) = 0;
    virtual const SelectionStatus& Selection() const = 0;
    virtual void EnqueueInputEvent(const LocalInputSystem::InputEvent& event) = 0;

    /// Loads an object template by its address and calls back in a later frame, with null when there is none.
    virtual void LoadTemplate(const std::string& address,
                              std::function<void(std::shared_ptr<Platform::ObjectTemplate>)> done) = 0;

    /// Loads a sound clip by its address and calls back in a later frame, with null when there is none.
    virtual void LoadAudioClip(const std::string& address,
                               std::function<void(std::shared_ptr<Platform::AudioClip>)> done) = 0;

    /// The screen point, in pixels from the lower left corner, of a point of the world.
    virtual Vec3 WorldToScreenPoint(Vec3 position) = 0;
    /// Where a point of the world falls on the screen, from (0, 0) at the lower left to (1, 1).
    virtual Vec3 WorldToViewportPoint(Vec3 position) = 0;
    /// Moves the camera so that a menu opened around the tower at that point stays on the screen.
    virtual void AdjustCameraForTowerMenu(Vec3 tower) = 0;
    /// The player's gold as the HUD last showed it.
    virtual int LastPlayerGold() const = 0;
    /// The toast that tells the player why a choice was refused.
    virtual void ShowNotification(const std::string& message) = 0;
    /// Seconds of game time in this frame: none while paused, more while sped up.
    virtual float GameDeltaTime() const = 0;
    /// How far the floating bars of the ship and of the heroes stand above their unit's point, in world units.
    virtual float ShipHealthBarHeight() const = 0;
    virtual float HeroHealthBarHeight() const = 0;
    /// The badge of an affinity, from 1; null for none.
    virtual SpritePtr FindAffinityIcon(int affinityIndex) = 0;

    // The match as the system menus see it.

    virtual void ShowPauseMenu() = 0;
    virtual void HidePauseMenu() = 0;
    virtual void OnQuestionButton() = 0;
    virtual void SetFastForward(bool enable) = 0;
    /// Nothing a player does alone may change the pace of a match that others share.
    virtual bool IsMultiplayer() const = 0;
    virtual void Quit() = 0;
    virtual void Restart() = 0;
    /// A command to the game, without arguments.
    virtual void SendCommand(const std::string& command) = 0;
    /// Resumes or pauses the level's music, if it has any.
    virtual void SetMusicPlaying(bool playing) = 0;

    /// Sends an analytics event through the HUD's analytics, when the game gave it any.
    virtual void LogEvent(const std::string& name, const EventParameters& parameters) = 0;
    /// Whether developer events ("Build Tower" and the like) are sent at all.
    virtual bool LogDevEvents() const = 0;
    virtual int CurrentWaveId() const = 0;
    /// The path of the level, as analytics name it.
    virtual const std::string& Level() const = 0;

protected:
    ~PanelHost() = default;
};

} // namespace ZEVO::Engine::UI
