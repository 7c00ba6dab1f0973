// Decides the inputs that the HUD's buttons make (spells, selection, the first wave, fast forward), and the tutorials'
// block and whitelists.

#include "Engine/UI/HudManager/HudPlayerInput.h"

#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/PlayerInput/LocalInputSystem.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

namespace {

// Passes the HUD's requests on to the parts that act on them. Spell and selection presses become
// events queued on the LocalInputSystem, while starting waves and fast forward go straight to the
// simulation's input. Local input, simulation and panels may each be absent, and a request to an
// absent one is dropped, not kept for later.
void Enqueue(LocalInputSystem* input, LocalInputSystem::InputEventType type, Entity unit, int abilityId)
{
    if (!input)
        return;
    LocalInputSystem::InputEvent event;
    event.Type = type;
    event.AbilityEntity = unit;
    event.AbilityId = abilityId;
    input->EnqueueInputEvent(event);
}

} // namespace

void HudPlayerInput::OnSpellButtonClicked(Entity unit, const Data::AbilityInfo& ability)
{
    using Type = LocalInputSystem::InputEventType;
    // An instant ability is queued for use at once, while any other type is only activated.
    const bool instant = ability.Type == Views::Ability::Types::AbilityType::Instant;
    Enqueue(m_hud.LocalInput(), instant ? Type::UseAbilityForUnit : Type::ActivateAbilityForUnit, unit, ability.Id);
}

void HudPlayerInput::OnUnitSelected(Entity unit)
{
    // Selection involves no ability, so the id is just filled with 0.
    Enqueue(m_hud.LocalInput(), LocalInputSystem::InputEventType::SelectUnit, unit, 0);
}

void HudPlayerInput::OnUnitDeselected(Entity unit)
{
    Enqueue(m_hud.LocalInput(), LocalInputSystem::InputEventType::UnselectUnit, unit, 0);
}

void HudPlayerInput::StartSpawningWaves()
{
    if (Simulation::SimContext* sim = m_hud.Sim())
        sim->Input->Commands().EnqueueStartWaves();
}

void HudPlayerInput::SetFastForward(bool enable)
{
    if (Simulation::SimContext* sim = m_hud.Sim())
        sim->Input->SetFastForward(enable);
}

// Tutorials

void HudPlayerInput::BlockGameWorld(bool block)
{
    if (m_hud.LocalInput())
        m_hud.LocalInput()->Block(block);
    // Missing panels don't end the block: the joysticks and the script frames below get it either
    // way.
    if (HudPanels* panels = m_hud.Panels()) {
        panels->BlockHeroUi(block);
        panels->BlockTowerMenu(block);
        panels->BlockSpellUi(block);
    }
    m_joysticks.BlockJoystick(block);
    // The frames of both script hosts, the simulation's first; scripts whitelist a frame there directly.
    m_hud.Ui().BlockUiInput(block);
}

void HudPlayerInput::WhitelistUnit(Entity unit)
{
    // Only the local input learns of the exception; panels and joysticks stay blocked.
    if (m_hud.LocalInput())
        m_hud.LocalInput()->Whitelist(unit);
}

void HudPlayerInput::WhitelistWorldPosition(const FVector& position, FP radius)
{
    if (m_hud.LocalInput())
        m_hud.LocalInput()->Whitelist(position, radius);
}

} // namespace ZEVO::Engine::UI
