/*
 * Stands in for the HUD behind the panels under test. Requests meant for the rest of the game
 * become lines in `Calls`, and answers about the game's state come from public fields that a test
 * sets. Work that finishes later is held back: delayed actions until `RunDelayed` finds them due,
 * template and clip loads until `FinishLoads`. Texts and pictures come from the asset catalogue of
 * the test's stage.
 */
#pragma once

#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/UI/HudPanels/PanelHost.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Resources/Sprite.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Localization.h"

#include <fmt/core.h>

namespace ZEVO::Engine::UI {

/// Records what the panels ask of the HUD. Portraits load when the test says so.
class FakeHost final : public PanelHost {
public:
    using AssetCatalogue = Platform::AssetCatalogue;
    using ObjectTemplate = Platform::ObjectTemplate;
    using AudioClip = Platform::AudioClip;
    using Sprite = Platform::Sprite;
    using Language = Platform::Language;
    using Entity = Platform::Entity;

public:
    explicit FakeHost(AssetCatalogue& assets, SceneObject& hint) : m_assets(assets), m_hint(hint) {}

    int UpdateCounter() const override { return Counter; }
    /// Put off until a pass of `RunDelayed`, counted by `Counter`.
    void RunAfterFrames(int frames, std::function<void()> action) override
    {
        // A count of 0 or less runs the action before this returns. Otherwise the due value is
        // fixed now: with `Counter` at 1, a count of 2 makes it due at 3.
        if (frames <= 0)
            action();
        else
            m_delayed.emplace_back(Counter + frames, std::move(action));
    }
    /// What the HUD does between frames: runs what is due by now.
    void RunDelayed()
    {
        // The list is swapped out before the loop, so an action may itself call `RunAfterFrames`:
        // its entry goes into the new list and waits for a later pass instead of upsetting this
        // one.
        for (auto waiting = std::exchange(m_delayed, {}); auto& [due, action] : waiting) {
            if (due <= Counter)
                action();
            else
                m_delayed.emplace_back(due, std::move(action));
        }
    }
    /// The game's English, and the key in angle brackets when it has no such text.
    std::string Translate(const std::string& key) override
    {
        const auto english = m_assets.Require<Language>("Assets/Bundles/Data/Localization/Languages/English.asset");
        if (const std::string* text = english->Terms.Texts.Find(key))
            return *text;
        // An empty key gives an empty text, not a bare pair of brackets.
        return key.empty() ? "" : "<" + key + ">";
    }
    std::string Translate(const std::string& key, const TextParameters& parameters) override
    {
        std::string text = Translate(key);
        // With the parameter "count" set to "3", "{[count]} left" becomes "3 left". A parameter
        // the text does not mention changes nothing.
        for (const auto& [name, value] : parameters)
            text = Platform::ReplaceAll(text, "{[" + name + "]}", value);
        return text;
    }
    std::optional<std::string> TranslateTerm(const std::string& term) override
    {
        const auto english = m_assets.Require<Language>("Assets/Bundles/Data/Localization/Languages/English.asset");
        const std::string* text = english->Terms.Texts.Find(term);
        // Unlike `Translate`, an unknown term gives no value at all, so the caller can tell it
        // from a translated one.
        return text ? std::optional(*text) : std::nullopt;
    }
    SpritePtr FindImage(const std::string& name) override
    {
        // This name is how a test asks for a picture that does not exist. Other names without a
        // file get the built-in circle, so tests can use made-up names such as "a" and "b".
        if (name == "missing")
            return nullptr;
        const auto icon = m_assets.Load<Sprite>("Assets/Ui/Hud/Icons/" + name + ".png");
        return icon ? icon : m_assets.Require<Sprite>("Builtin/UiCircle");
    }
    SceneObject& ClickHelperTemplate() override { return m_hint; }
    void SystemPause() override { Calls.push_back("pause"); }
    void SystemResume() override { Calls.push_back("resume"); }
    void EnqueueRunTriggerCallback(int instanceId) override { Calls.push_back(fmt::format("callback {}", instanceId)); }
    void OnSpellButtonClicked(Entity caster, const Data::AbilityInfo& ability) override
    {
        Calls.push_back(fmt::format("cast {} by {}", ability.Name, caster.Index));
    }
    const SelectionStatus& Selection() const override { return Status; }
    void EnqueueInputEvent(const LocalInputSystem::InputEvent& event) override
    {
        using Type = LocalInputSystem::InputEventType;
        const char* name = event.Type == Type::ExitTargetingMode ? "exit targeting"
                           : event.Type == Type::SelectUnit      ? "select"
                           : event.Type == Type::UnselectUnit    ? "unselect"
                                                                 : "other";
        Calls.push_back(fmt::format("{} {}", name, event.AbilityEntity.Index));
    }
    void LoadTemplate(const std::string& address, std::function<void(std::shared_ptr<ObjectTemplate>)> done) override
    {
        m_loads.emplace_back(address, std::move(done));
    }
    void LoadAudioClip(const std::string& address, std::function<void(std::shared_ptr<AudioClip>)> done) override
    {
        m_clipLoads.emplace_back(address, std::move(done));
    }
    // A plain factor of ten keeps expected places easy to work out: {1, 0, 2} lands at {10, 0,
    // 20}.
    Vec3 WorldToScreenPoint(Vec3 position) override { return position * 10.0f; }
    // The divisor is the reference size whatever size the stage has, so x = 66.7 gives 0.5 on a
    // larger screen too.
    Vec3 WorldToViewportPoint(Vec3 position) override { return position * 10.0f / Vec3(1334, 750, 1); }
    void AdjustCameraForTowerMenu(Vec3 tower) override
    {
        Calls.push_back(fmt::format("camera to {} {}", tower.x, tower.z));
    }
    int LastPlayerGold() const override { return Gold; }
    void ShowNotification(const std::string& message) override { Calls.push_back("notice " + message); }
    float GameDeltaTime() const override { return Delta; }
    float ShipHealthBarHeight() const override { return 1.66f; }
    float HeroHealthBarHeight() const override { return 1.2f; }
    // Index 1 is the only affinity with an icon; the others test a hero without one.
    SpritePtr FindAffinityIcon(int index) override { return index == 1 ? FindImage("badge") : nullptr; }
    void LogEvent(const std::string& name, const EventParameters& parameters) override
    {
        std::string text = name;
        // The parameters follow the name in the order the container yields them, and `Dump` keeps
        // the quotes round strings, as in Title="First".
        for (const auto& [key, value] : parameters)
            text += " " + key + "=" + value.Dump();
        Calls.push_back(text);
    }
    void ShowPauseMenu() override { Calls.push_back("show pause menu"); }
    void HidePauseMenu() override { Calls.push_back("hide pause menu"); }
    void OnQuestionButton() override { Calls.push_back("question"); }
    void SetFastForward(bool enable) override { Calls.push_back(enable ? "fast" : "normal"); }
    bool IsMultiplayer() const override { return Multiplayer; }
    void Quit() override { Calls.push_back("quit"); }
    void Restart() override { Calls.push_back("restart"); }
    void SendCommand(const std::string& command) override { Calls.push_back(command); }
    void SetMusicPlaying(bool playing) override { Calls.push_back(playing ? "music on" : "music off"); }
    // Turns up as Wave=3 in the events that panels log.
    int CurrentWaveId() const override { return 3; }
    bool LogDevEvents() const override { return DevEvents; }
    const std::string& Level() const override { return m_level; }

    /// Finishes the loads in the order they were asked for.
    void FinishLoads()
    {
        // Each list is emptied before its callbacks run, so a template asked for inside a template
        // callback waits for the next call. Templates finish before clips, whichever were asked
        // for first.
        for (auto& [address, done] : std::exchange(m_loads, {}))
            done(m_assets.Load<ObjectTemplate>(address));
        for (auto& [address, done] : std::exchange(m_clipLoads, {}))
            done(m_assets.Load<AudioClip>(address));
    }

    // Number of the current update pass. Nothing in this class raises it: a test adds one to begin
    // a new pass, after which a boss or hero that is not reported again counts as gone at
    // `LateUpdate`.
    int Counter = 1;
    int Gold = 0;
    // Zero until a test sets it, so countdowns in game time stand still by default.
    float Delta = 0;
    bool Multiplayer = false;
    bool DevEvents = true;
    SelectionStatus Status;
    std::vector<std::string> Calls;

private:
    // Both references are kept for the host's whole life, so the catalogue and the hint object
    // must outlive it.
    AssetCatalogue& m_assets;
    SceneObject& m_hint;
    std::string m_level = "Sample";
    std::vector<std::pair<int, std::function<void()>>> m_delayed;
    std::vector<std::pair<std::string, std::function<void(std::shared_ptr<ObjectTemplate>)>>> m_loads;
    std::vector<std::pair<std::string, std::function<void(std::shared_ptr<AudioClip>)>>> m_clipLoads;
};

} // namespace ZEVO::Engine::UI
