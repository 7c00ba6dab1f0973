// Decides when `--play-online` presses the button, saves the replay and is over; see OnlinePlay.h.
#include "Game/Program/OnlinePlay.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"
#include "Engine/Simulation/SimContext.h"
#include "Game/Program/LevelRun.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"

#include <stdexcept>

namespace ZEVO::Tolvane {

using namespace Platform;

namespace {

constexpr std::string_view HomeScene = "Home";

/// An object of the home screen, inactive ones included.
SceneObject* OnHome(Scene& scene, std::string_view path)
{
    SceneObject* home = scene.LoadedName() == HomeScene ? scene.Find(HomeScene) : nullptr;
    return home ? home->Find(path) : nullptr;
}

} // namespace

bool OnlinePlay::Step()
{
    switch (m_stage) {
    case Stage::WaitingForHome:
        if (PressPlayOnline())
            m_stage = Stage::Searching;
        return false;
    case Stage::Searching:
        CheckSearch();
        if (m_scene.LoadedName() != HomeScene)
            m_stage = Stage::Playing;
        return false;
    case Stage::Playing:
        // A match that was left before its game ended is over as well, without a result.
        if (m_scene.LoadedName() == HomeScene)
            return true;
        WatchGame();
        return false;
    case Stage::Ending:
        // The level scene shows the ending and reports the result to the game, which then goes home.
        return m_scene.LoadedName() == HomeScene;
    }
    return false;
}

bool OnlinePlay::PressPlayOnline()
{
    SceneObject* object = OnHome(m_scene, "Online/Play");
    Button* button = object ? object->Get<Button>() : nullptr;
    // The home screen's script connects the button once it has started.
    if (!button || !object->IsActive() || !button->IsInteractable() || button->OnClick.IsEmpty())
        return false;
    button->OnClick();
    return true;
}

void OnlinePlay::CheckSearch() const
{
    // The home screen says why a search has ended without a match, and stays.
    SceneObject* object = OnHome(m_scene, "Online/Status");
    const Label* status = object ? object->Get<Label>() : nullptr;
    if (status && (status->Text.starts_with("No match") || status->Text.ends_with("not available")))
        throw std::runtime_error(status->Text);
}

void OnlinePlay::WatchGame()
{
    const Engine::Player::ZEVOPlayer* player = Engine::Player::PlayerServices::Of(m_scene).Instance.Get();
    if (!player || !player->World())
        return;
    // A match that has ended counts as no match any more, so only the match's presence is asked.
    if (!player->Match)
        throw std::runtime_error("The level was started without the match.");
    Engine::Simulation::SimContext& sim = player->World()->Sim();
    if (!sim.EndGame->GameEnded())
        return;
    m_frames = sim.Input->Clock().FrameCount;
    m_player = sim.Data.CurrentPlayerId;
    m_result = ResultOf(sim);
    // A match's replay is not saved at its end by the game itself (`MultiplayerInputProxy::Finish` saves nothing,
    // unlike `LocalInputProxy::Finish`): this run saves it, in the frame in which the game ends.
    sim.Input->Proxy().SaveReplay();
    m_stage = Stage::Ending;
}

} // namespace ZEVO::Tolvane
