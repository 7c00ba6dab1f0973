// Decides the developer's keys (speed, pause, step, save the replay) and the cheat keys. Whether cheats are on
// (`Build::EnableCheat`) the shell's level scene decides from its stored switch (`GetEnableCheat`,
// Game/Shell/Services/GameControllerSettings.cpp).

#include "Engine/UI/PlayerInput/KeyboardInputSystem.h"

#include "Engine/Common/Build.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"
#include "Engine/UI/PlayerInput/InputController.h"

namespace ZEVO::Engine::UI {

using Platform::Key;

// Polls the key state once per presentation update and acts straight on the simulation context.
// Cheats run first and depend on the build switch alone; the developer keys follow and stay quiet
// while the HUD reports that command text is being typed, so typed letters don't change the speed
// or step the match. Speed, pause, step and replay go through the input system, gold and match end
// through the simulation's rules.
KeyboardInputSystem::KeyboardInputSystem(World& world, Simulation::SimContext& sim, const Platform::InputState& keys,
                                         const InputHud* hud)
    : PresentationSystem(world, sim.World, "KeyboardInputSystem"), m_sim(sim), m_keys(keys), m_hud(hud)
{}

void KeyboardInputSystem::OnPresentationUpdate()
{
    if (Build::EnableCheat)
        RunCheats();
    if (!m_hud || !m_hud->IsCommandTextInputActive())
        RunDeveloperKeys();
}

void KeyboardInputSystem::RunCheats()
{
    const bool shift = m_keys.IsDown(Key::LeftShift) || m_keys.IsDown(Key::RightShift);
    // Either Shift raises the amount from 1000 to 100000.
    if (m_keys.WasPressed(Key::KeypadPlus) || m_keys.WasPressed(Platform::KeyOf('=')))
        Simulation::ApplyAddGold(m_sim, m_sim.Data.CurrentPlayerId, shift ? 100000 : 1000);
    if (m_sim.EndGame) {
        if (m_keys.WasPressed(Key::End))
            m_sim.EndGame->EnqueueDefeat();
        if (m_keys.WasPressed(Key::Home))
            m_sim.EndGame->EnqueueVictory();
    }
}

void KeyboardInputSystem::RunDeveloperKeys()
{
    // The time scale and the replay proxy both hang off the input system, so without it there is
    // nothing these keys could reach.
    if (!m_sim.Input)
        return;
    Simulation::TimeScaleManager& time = m_sim.Input->Time();
    if (m_keys.WasPressed(Key::PageUp))
        time.DebugSpeedUp();
    if (m_keys.WasPressed(Key::PageDown))
        time.DebugSpeedDown();
    if (m_keys.WasPressed(Platform::KeyOf('r')))
        time.ResetDebugSpeed();
    if (m_keys.WasPressed(Platform::KeyOf('p')))
        time.DebugPause();
    const bool shift = m_keys.IsDown(Key::LeftShift) || m_keys.IsDown(Key::RightShift);
    // A press gives one step; with Shift, holding the key steps again on each update.
    if (m_keys.WasPressed(Platform::KeyOf('n')) || (shift && m_keys.IsDown(Platform::KeyOf('n'))))
        time.DebugStep();
    if (m_keys.WasPressed(Platform::FunctionKey(5)))
        m_sim.Input->Proxy().SaveReplay();
}

} // namespace ZEVO::Engine::UI
