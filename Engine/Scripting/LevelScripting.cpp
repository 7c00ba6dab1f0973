// Makes a level's two sides and lets the presentation side share the simulation side's count of opened addresses; see
// LevelScripting.h.
#include "Engine/Scripting/LevelScripting.h"

#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/Actions/ActionSystem.h"
#include "Engine/Simulation/GameWorld.h"

namespace ZEVO::Engine::Scripting {

LevelScripting::LevelScripting(Simulation::GameWorld& worlds, ScriptingEngineProvider& provider,
                               const ScriptingOptions& options, bool withPresentationSide)
    : m_worlds(worlds), m_simulation(std::make_unique<ScriptingSystem>(worlds, provider, Side::Simulation, options))
{
    if (withPresentationSide) {
        m_presentation = std::make_unique<ScriptingSystem>(worlds, provider, Side::Presentation, options);
        // Needs both sides, so the simulation side is made first, in the initializer list.
        m_presentation->GetScriptingApi().ShareAddressesWith(m_simulation->GetScriptingApi());
    }
    // Connected last, when both sides are complete. Without a presentation side its pointer is
    // null.
    worlds.Sim().Actions->SetScriptingSystem(m_simulation.get(), m_presentation.get());
}

LevelScripting::~LevelScripting()
{
    // Disconnected first, so that the action system holds no pointer to a side that is being
    // destroyed.
    m_worlds.Sim().Actions->SetScriptingSystem(nullptr, nullptr);
    // Reset by hand to fix the order: left to themselves, the members would go in reverse, the
    // presentation side first.
    m_simulation.reset();
    m_presentation.reset();
}

void LevelScripting::OnRenderedFrame(float seconds)
{
    m_simulation->OnRenderedFrame(seconds);
    if (m_presentation)
        m_presentation->OnRenderedFrame(seconds);
}

} // namespace ZEVO::Engine::Scripting
