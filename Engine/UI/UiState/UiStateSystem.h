#pragma once

// The UI state: it runs the queued UI commands and refreshes the HUD's view models (UiFrames.cpp) every rendered frame.

#include "Engine/Simulation/SimContext.h"
#include "Engine/Simulation/Systems.h"
#include "Engine/UI/MatchDiagnostics/DebugHud.h"
#include "Engine/UI/UiState/UiFrames.h"

#include <bitset>
#include <map>
#include <memory>
#include <tuple>

namespace ZEVO::Engine::UI {

/// The developer's aids of the HUD's view models; each may be null, and without toggles every switch is off.
struct UiStateDeveloper {
    DebugToggle* Toggles = nullptr;
    const PerformanceTrackingSystem* Performance = nullptr;
    DebugShapes* Shapes = nullptr;
    /// The scene's tweener, whose playing tweens the developer's HUD counts.
    const Platform::Tweener* Tweens = nullptr;
};

/// Turns the game's state into the view models of the match HUD, once a rendered frame, after the local player's
/// systems and before the HUD reads them. It runs the commands that the simulation, the scripts and the HUD queue,
/// keeps the frames they make, shows the built-in health bars and damage views of units and the upgrade icon of the
/// local player's towers, and holds the HUD's news until the HUD has shown it.
class UiStateSystem final : public Simulation::PresentationSystem {
public:
    /// Everything given must outlive the system.
    UiStateSystem(World& world, const Simulation::SimContext& sim, const Presentation::InterpolationSystem& twins,
                  const LocalSelection& selection, UiStateDeveloper developer = {});
    ~UiStateSystem() override;

    /// Runs in the next update, in order. Nothing is checked here.
    void EnqueueUiCommand(const Components::UiCommand& command) { m_uiCommands.push_back(command); }
    /// The unit status frame of that key, or null.
    UnitStatusFrame* GetUnitStatusFrame(UnitStatusMode mode, Entity unit, int typeId);

    void AddUiMessage(const Components::UiMessage& message);
    /// Those added since the HUD last cleared them, in order; nothing until one of the type was ever added.
    template <typename T>
    std::optional<std::vector<T>> GetMessages() const
    {
        constexpr std::size_t kind = Components::UiMessage(T()).index();
        if (!m_postedKinds.test(kind))
            return std::nullopt;
        std::vector<T> found;
        for (const Components::UiMessage& message : m_messages) {
            if (const T* one = std::get_if<T>(&message))
                found.push_back(*one);
        }
        return found;
    }
    /// The lists stay known.
    void ClearUiMessages() { m_messages.clear(); }

    /// By instance id. The HUD walks it every rendered frame.
    std::map<int, std::unique_ptr<UiFrame>> UiFrames;

    /// The health bar that a unit type's option names, as the HUD numbers its unit views.
    static int HealthBarOptionToUnitStatusType(ProtoNative::Unit_HealthBarOption_HealthBarType type);

    // For the frames.

    const Simulation::SimContext& Sim() const { return m_sim; }
    const World& PresentationWorld() const { return m_world; }
    const Presentation::InterpolationSystem& Twins() const { return m_twins; }
    const LocalSelection& Selection() const { return m_selection; }
    const UiStateDeveloper& Developer() const { return m_developer; }
    /// A unit that exists, with its unit component.
    const UnitComponent* FindUnit(Entity unit) const;
    const Data::UnitInfo* InfoOf(const UnitComponent& unit) const;

    template <typename Key>
    using Registry = std::map<Key, int>;
    Registry<std::pair<Entity, int>> UnitFrameInstanceIds;
    Registry<std::tuple<UnitStatusMode, Entity, int>> UnitStatusFrameInstanceIds;
    Registry<int> PlayerFrameInstanceIds;
    Registry<int> WaveStatusFrameInstanceIds;
    Registry<int> CameraFocusFrameInstanceIds;

private:
    void OnPresentationUpdate() override;

    void ExecuteCommand(const Components::UiCommand& command);
    bool IsForThisMachine(const Components::UiCommand& command) const;
    /// Makes the frame unless one has the key, which then only shows again.
    template <typename Frame, typename Key, typename... Args>
    void Show(Registry<Key>& registry, const Key& key, Args&&... arguments);
    template <typename Key>
    void Hide(Registry<Key>& registry, const Key& key);
    void Remove(int instanceId);
    /// Shows a unit's label or speech bubble under `MaxUnitTexts` (LevelLimits.h).
    void ShowUnitText(const Components::UiCommand& command);

    void ShowUnitStatus(Entity unit, int typeId, int property);
    void HideUnitStatus(Entity unit, int typeId);
    void ShowBuiltInUnitStatus();
    void ShowTowerUpgradeIcons();
    void UpdateFrames();
    void DrawUnits();

    const Simulation::SimContext& m_sim;
    const Presentation::InterpolationSystem& m_twins;
    const LocalSelection& m_selection;
    UiStateDeveloper m_developer;
    DebugHud m_debugHud;
    int m_lastInstanceId = 0;
    /// The unit status frames that show a script's text, oldest first, with what each counts toward `MaxUnitTexts`.
    std::map<int, std::size_t> m_unitTexts;
    std::size_t m_unitTextCount = 0;
    bool m_tooManyUnitTextsLogged = false, m_tooLongUnitTextLogged = false;
    std::vector<Components::UiCommand> m_uiCommands;
    std::vector<Components::UiMessage> m_messages;
    std::bitset<std::variant_size_v<Components::UiMessage>> m_postedKinds;
};

} // namespace ZEVO::Engine::UI
