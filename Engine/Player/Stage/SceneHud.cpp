// Decides what the HUD's reports do in a level played alone: the end logged, a quit ending the program, a restart or
// level change logged; see SceneHud.h.
#include "Engine/Player/Stage/SceneHud.h"

#include "Engine/Player/Developer/DebugTogglePanel.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudPanels/HudPanelSet.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Events/EventSystem.h"

#include <fmt/format.h>

namespace ZEVO::Engine::Player {

using namespace Platform;

namespace {

std::string Describe(const UI::GameStats& stats)
{
    return fmt::format("wave {}, ship {}%, gold used {}, gold left {}, {} ms", stats.Wave, stats.ShipHp, stats.GoldUsed,
                       stats.GoldLeft, stats.GameTime);
}

// Reuses a panel that the scene already has, so loading another level does not add a second one,
// and switches it on in either case.
void ShowDeveloperPanel(Scene& scene)
{
    DebugTogglePanel* panel = scene.FindFirst<DebugTogglePanel>(Search::All);
    if (!panel)
        panel = &scene.Create("DeveloperPanel").Add<DebugTogglePanel>();
    panel->Object().SetActive(true);
}

} // namespace

// The level alone

void LevelOnlyGameController::Restart(const UI::GameStats&)
{
    Log::Info("A restart was asked for; the level runs without a game that could restart it.");
}

// The one report here that ends the program; the stats are logged before the scene is asked to
// quit.
void LevelOnlyGameController::Quit(const UI::GameStats& stats)
{
    Log::Info("The player quit the match: {}.", Describe(stats));
    m_scene.RequestQuit();
}

// The caller gets a null value as the answer, whatever the command; its arguments are not looked
// at.
Json LevelOnlyGameController::OnCommand(const std::string& command, const Json::Array&)
{
    Log::Info("The game command \"{}\" has no game to go to.", command);
    return {};
}

// Only logs: the level goes on running after a defeat, as it does after a victory.
void LevelOnlyGameController::OnDefeated(const UI::GameStats& stats, bool)
{
    Log::Info("Defeat: {}.", Describe(stats));
}

void LevelOnlyGameController::OnVictory(const UI::GameStats& stats, bool)
{
    Log::Info("Victory: {}.", Describe(stats));
}

void LevelOnlyGameController::SetButtonClickSound(SceneObject&, std::shared_ptr<AudioClip>)
{
    // The level's buttons keep their own sound: there is no game sound scheme to apply.
}

void LevelOnlyGameController::PlayLevel(const std::string&, const std::string& targetLevelPath, const std::string&)
{
    Log::Info("The level \"{}\" was asked for; the level runs without a game that could load it.", targetLevelPath);
}

// Ends in the same log line as `PlayLevel`, which names the target path; the extra data is
// dropped.
void LevelOnlyGameController::PlayLevelWithData(const std::string& baseLevelEntry, const std::string& targetLevelPath,
                                                const std::string& targetLevelName, const std::string&,
                                                const std::vector<std::string>&)
{
    PlayLevel(baseLevelEntry, targetLevelPath, targetLevelName);
}

void LevelOnlyGameController::EnterMultiplayerLevel(const std::string& level, const std::string&)
{
    Log::Info("The multiplayer level \"{}\" was asked for; the level runs without a game that could load it.", level);
}

void LevelOnlyGameController::ExitMultiplayerLevel(const std::string&) {}

// The scene's HUD

std::unique_ptr<SceneHud> SceneHud::Attach(Scene& scene)
{
    // A scene without a `UiManager` gets no HUD and the caller gets null, so the result has to be
    // checked.
    UI::UiManager* ui = scene.FindFirst<UI::UiManager>();
    if (!ui)
        return nullptr;
    // The manager finds its objects when it is made, and the panels register with it when they are.
    SceneObject& object = ui->Object();
    // `GetOrAdd` keeps a manager and panels that are already there, so attaching again to the same
    // scene does not double them.
    UI::HudManager& hud = object.GetOrAdd<UI::HudManager>();
    object.GetOrAdd<UI::HudPanelSet>();
    return std::make_unique<SceneHud>(hud);
}

SceneHud::SceneHud(UI::HudManager& hud) : m_hud(hud), m_levelOnly(hud.GetScene()) {}

// Ties the HUD to a level's worlds; `OnLevelLoaded` adds the scripts later, and `Disconnect`
// undoes both. The worlds, the controller and the analytics are passed as plain pointers, so they
// have to live until `Disconnect`.
void SceneHud::Connect(Simulation::GameWorld& worlds, UI::GameController* controller,
                       UI::ImageLibrary::ImageFinder levelSprites, UI::HudAnalytics* analytics)
{
    if (!m_hud)
        return;
    // Without a game's controller the reports go to `m_levelOnly`, which belongs to this object
    // and mostly just logs them.
    m_hud->SetGameController(controller ? controller : &m_levelOnly);
    m_hud->SetAnalytics(analytics);
    m_hud->SetWorld(&worlds);
    m_hud->Ui().Images.LevelSprites = std::move(levelSprites);
}

void SceneHud::OnLevelLoaded(ZEVOPlayer& player)
{
    if (!m_hud)
        return;
    // Set before the HUD is told of the level, so that the scripts are within its reach when it
    // handles the start.
    m_hud->SetScriptingSystem(player.ScriptingSystem());
    const LevelSource& source = player.Source();
    // A level without a name of its own is shown under its `Level` value.
    UI::HudLevelStart start{.LevelName = source.LevelName.empty() ? source.Level : source.LevelName,
                            .Level = source.Level,
                            .PortraitMode = source.PortraitMode};
    // A data context that is not an object is ignored: `Context` stays unset and the developer
    // panel is not shown.
    if (source.DataContext.IsObject()) {
        const Json* dev = source.DataContext.Find("IsDev");
        // Only a real boolean counts. A missing key, the text "true" or the number 1 leaves the
        // level an ordinary one.
        start.IsDev = dev && dev->IsBool() && dev->AsBool();
        auto& context = start.Context.emplace();
        // The context holds texts only. A string goes in as it is, without quotes, and any other
        // value as its JSON text, so the number 5 becomes "5" and an object its whole dump.
        for (const auto& [key, value] : source.DataContext.Members())
            context.emplace(key, value.IsString() ? value.AsString() : value.Dump());
    }
    // A developer's level shows the developer panel, with the text command field.
    if (start.IsDev)
        ShowDeveloperPanel(m_hud->GetScene());
    // `start` is moved away here, so this has to come after the last use of it.
    m_hud->OnLevelLoaded(std::move(start));
}

// Clears every pointer and the image finder that `Connect` and `OnLevelLoaded` set, so the HUD
// holds nothing of a level that is about to end. It can then be connected to the next one.
void SceneHud::Disconnect()
{
    if (!m_hud)
        return;
    m_hud->SetWorld(nullptr);
    // The finder may refer to the level's own data, so it goes along with the world.
    m_hud->Ui().Images.LevelSprites = nullptr;
    m_hud->SetScriptingSystem(nullptr);
    // The game controller may go with the level: nothing is reported to it from here on.
    m_hud->SetGameController(nullptr);
    // The controller is cleared to null and not set back to `m_levelOnly`, so even the log gets no
    // reports between levels.
    m_hud->SetAnalytics(nullptr);
}

void SceneHud::ShowFeedback(const Components::CommandFeedback& feedback)
{
    if (m_hud)
        m_hud->Marks().ShowFeedback(feedback);
}

void SceneHud::OnBackButton()
{
    if (m_hud)
        m_hud->PauseMenu().OnBackButton();
}

bool SceneHud::IsPointerOverUi(int pointerId) const
{
    // Whatever of the HUD takes a click stops it from reaching the ground.
    const EventSystem* events = m_hud ? EventSystem::Current(m_hud->GetScene()) : nullptr;
    // Without a HUD or a current event system nothing counts as covering the ground, and the
    // pointer is free for the level.
    return events && events->IsPointerOverUi(pointerId);
}

bool SceneHud::IsCommandTextInputActive() const
{
    return m_hud && m_hud->IsCommandTextInputActive();
}

void SceneHud::OnJoystickButtonDown(int button)
{
    if (m_hud)
        m_hud->OnJoystickButtonDown(button);
}

void SceneHud::OnJoystickButtonUp(int button)
{
    if (m_hud)
        m_hud->OnJoystickButtonUp(button);
}

void SceneHud::FakeJoystickInput(float horizontal, float vertical, bool wasd, bool arrows)
{
    if (m_hud)
        m_hud->FakeJoystickInput(horizontal, vertical, wasd, arrows);
}

// The result is a text for the caller. Without a HUD it gives the reason; otherwise it is whatever
// the joystick panel answers. `presentationUi` picks between the same two in-game UIs that the two
// script sides use.
std::string SceneHud::SetOrCreateJoystick(bool presentationUi, const Scripting::JoystickOptions& options,
                                          UI::Frame* parent)
{
    if (!m_hud)
        return "There is no HUD to hold a joystick.";
    return m_hud->Joysticks().SetOrCreateJoystick(m_hud->Ui().GetInGameUi(presentationUi), options, parent);
}

void SceneHud::SetOrAddJoystickTap(int joystickId, float duration, float radius)
{
    if (m_hud)
        m_hud->Joysticks().SetOrAddJoystickTap(joystickId, duration, radius);
}

void SceneHud::SetOrAddJoystickSwipe(int joystickId, float duration)
{
    if (m_hud)
        m_hud->Joysticks().SetOrAddJoystickSwipe(joystickId, duration);
}

int SceneHud::SupportedJoystickButtonCount() const
{
    // Zero tells the caller that no button can be bound; `BindJoystickButton` likewise does
    // nothing without a HUD.
    return m_hud ? m_hud->Joysticks().SupportedJoystickButtonCount() : 0;
}

void SceneHud::BindJoystickButton(int buttonId, const std::string& icon)
{
    if (m_hud)
        m_hud->Joysticks().BindJoystickButton(buttonId, icon);
}

} // namespace ZEVO::Engine::Player
