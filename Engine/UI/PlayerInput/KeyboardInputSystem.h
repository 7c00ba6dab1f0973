#pragma once

#include "Engine/Simulation/SimContext.h"
#include "Engine/Simulation/Systems.h"
#include "Platform/Scene/Input.h"

namespace ZEVO::Engine::UI {

class InputHud;

/// Keyboard control of a running match for developers: speed, pause, single steps and saving the replay, in every
/// build. Behind `Build::EnableCheat`, which is off unless a developer turns it on, keys also add gold and end the
/// match; they change this machine's game at once, outside the input queue, so in a match they act on one machine only.
class KeyboardInputSystem final : public Simulation::PresentationSystem {
public:
    /// What is given must outlive the system; `hud` may be null.
    KeyboardInputSystem(World& world, Simulation::SimContext& sim, const Platform::InputState& keys,
                        const InputHud* hud = nullptr);

private:
    void OnPresentationUpdate() override;
    void RunCheats();
    void RunDeveloperKeys();

    Simulation::SimContext& m_sim;
    const Platform::InputState& m_keys;
    const InputHud* m_hud;
};

} // namespace ZEVO::Engine::UI
