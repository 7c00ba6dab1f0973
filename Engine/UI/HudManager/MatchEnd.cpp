// Decides the end of a match: the page folds, the game pauses, the music fades, the game hears once with the match's
// figures; quitting, and whether a restart goes on (`RestartMatch`: never in a multiplayer match). The game's
// controller starts the level again: Game/Shell/Level/GameController.cpp from home, Game/Program/LevelRun.cpp for a
// level alone.

#include "Engine/UI/HudManager/MatchEnd.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Sound/SoundManager.h"
#include "Engine/Presentation/Video/SnapshotsCapturer.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudPaths.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

namespace {

Routine WaitSeconds(Scene& scene, float seconds)
{
    const double end = scene.Time().UnscaledNow + seconds;
    while (scene.Time().UnscaledNow < end)
        co_await NextFrame();
}

} // namespace

void MatchEnd::NoticeEnd(Simulation::SimContext& sim)
{
    if (!m_gameEnded && sim.EndGame->GameEnded()) {
        m_gameEnded = true;
        m_hud.StartRoutine(EndGame(sim.EndGame->GetEndStatusForPlayer(sim.Data.CurrentPlayerId)));
    }
}

void MatchEnd::NoticeRestartSwitch(bool restartFlag)
{
    if (!m_restarting && restartFlag)
        RestartMatch();
}

GameStats MatchEnd::CollectGameStats(bool victoryOrCurrent) const
{
    Simulation::SimContext& sim = *m_hud.Sim();
    GameStats stats;
    stats.ShipHp = victoryOrCurrent ? static_cast<float>(sim.EndGame->Statistics.ShipHealthPercentage) : 0;
    stats.GameTime = sim.Input->Clock().GetTimeInMilliseconds();
    stats.Wave = sim.Spawn->GetCurrentWaveId();
    stats.GoldUsed = m_gold.GoldUsed();
    stats.GoldLeft = m_gold.GoldEarned() - m_gold.GoldUsed();
    stats.ExtraEventAttributes = sim.EndGame->GetEndGameStats().Dump();
    stats.SnapshotsCapturer = m_hud.Object().Get<Presentation::SnapshotsCapturer>();
    return stats;
}

Routine MatchEnd::EndGame(Components::EndStatus status)
{
    UiAnimations::HideInGameUi(m_hud.Require(HudPaths::InGamePage), 1);
    Simulation::SimContext& sim = *m_hud.Sim();
    if (!SuppressEndgamePause)
        sim.Input->Time().SystemPause();
    const int time = sim.Input->Clock().GetTimeInMilliseconds();
    const int wave = sim.Spawn->GetCurrentWaveId();
    if (auto* snapshots = m_hud.Object().Get<Presentation::SnapshotsCapturer>())
        snapshots->DumpSnapshots();
    if (Presentation::MusicPlayer* music = m_hud.GetScene().FindFirst<Presentation::SoundManager>())
        music->FadeMusicVolumeTo(0, 1.3f);
    co_await WaitSeconds(m_hud.GetScene(), 1.5f);
    // The level may be torn down while the HUD waits; then there is nothing left to report.
    if (!m_hud.Sim())
        co_return;
    if (Presentation::MusicPlayer* music = m_hud.GetScene().FindFirst<Presentation::SoundManager>())
        music->StopMusic(false);
    // Finishing the input source writes the replay of a recorded single-player match (`LocalInputProxy::Finish`
    // decides); an online match's replay is saved by Game/Program/OnlinePlay.cpp when it sees the match end.
    co_await m_hud.Sim()->Input->Proxy().Finish();
    if (!m_hud.Sim())
        co_return;
    const bool victory = status == Components::EndStatus::Victory;
    GameStats stats = CollectGameStats(victory);
    stats.GameTime = time;
    stats.Wave = wave;
    if (!m_hud.Controller())
        co_return;
    if (victory)
        m_hud.Controller()->OnVictory(stats, ShowVictoryContinueHelperFlag);
    else
        m_hud.Controller()->OnDefeated(stats, ShowDefeatReplayHelperFlag);
}

void MatchEnd::QuitMatch()
{
    Simulation::SimContext* sim = m_hud.Sim();
    if (!sim)
        return;
    sim->Input->Proxy().Quit();
    if (m_hud.Controller())
        m_hud.Controller()->Quit(CollectGameStats(true));
}

void MatchEnd::RestartMatch()
{
    Simulation::SimContext* sim = m_hud.Sim();
    if (!sim || sim->Data.IsMultiplayer)
        return;
    m_restarting = true;
    if (m_hud.Controller())
        m_hud.Controller()->Restart(CollectGameStats(true));
}

} // namespace ZEVO::Engine::UI
