#pragma once

// Whether an aimed ability can hit the point under the pointer, and its ground marker.

#include "Engine/Common/FRandom.h"
#include "Engine/UI/PlayerInput/LocalInputSystem.h"

namespace ZEVO::Engine::UI {

/// On the ground marker of an aimed ability.
struct SplatComponent {
    int Ability = 0;
    bool TargetIsValid = false;
};

/// While the local player aims an ability, decides every rendered frame whether what lies under the pointer can
/// receive it, shows the ability's ground marker and the cursor, and highlights the unit that would be hit. It runs
/// after the pointer's target is known and before the local input acts on it, and ends the aiming when its caster is
/// gone. It changes nothing in the game: validators draw from the presentation's own generator.
class TargetingSystem final : public Simulation::PresentationSystem {
public:
    enum class CursorType : std::int32_t { Default, Invalid, SelectUnit, SelectLocation };

    /// What is given must outlive the system. `random` is the presentation's generator, never the game's; `cursor`
    /// may be null.
    TargetingSystem(World& world, const Simulation::SimContext& sim, FRandom& random, const SelectionStatus& status,
                    const SelectedSystem& selected, const SelectTargetSystem& target, Simulation::Outbox& actorEvents,
                    CursorControl* cursor = nullptr);

    /// The local input whose aiming this follows; it must be bound before the first update.
    void Bind(LocalInputSystem& input) { m_localInput = &input; }

    /// Read by the local input when the player casts.
    AimedTarget Result;
    Entity Splat() const { return m_splatEntity; }
    CursorType Cursor() const { return m_cursorType; }

private:
    void OnPresentationUpdate() override;
    bool IsValid(TargetingTargetType type);
    bool NewSplat();
    void HideSplat();
    void ShowCursor(CursorType type);
    void RestoreCursor();
    void HideTargetEntity();
    void Stop(bool exitTargeting, const char* reason);

    const Simulation::SimContext& m_sim;
    FRandom& m_random;
    const SelectionStatus& m_status;
    const SelectedSystem& m_selected;
    const SelectTargetSystem& m_target;
    Simulation::Outbox& m_actorEvents;
    CursorControl* m_cursor;
    LocalInputSystem* m_localInput = nullptr;
    Entity m_splatEntity;
    bool m_splatEntityHasActor = false;
    CursorType m_cursorType = CursorType::Default;
};

} // namespace ZEVO::Engine::UI
