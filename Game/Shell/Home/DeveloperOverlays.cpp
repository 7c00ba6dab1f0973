// Decides what the developer overlays show and when: the log viewer while the developer's panel is open, the frame
// rates and prop layers by their switches; see DeveloperOverlays.h.
#include "Game/Shell/Home/DeveloperOverlays.h"

#include "Engine/Common/DebugToggle.h"
#include "Engine/Player/Developer/DebugTogglePanel.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Terrain/Props/PropPlacementControl.h"
#include "Engine/Terrain/TerrainIo.h"
#include "Engine/UI/MatchDiagnostics/PerformanceTrackingSystem.h"
#include "Game/Shell/Home/MultiplayerTest.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Widgets/Label.h"

#include <fmt/core.h>

namespace ZEVO::Tolvane {

// Carries log messages, frame rates and loaded prop layers into labels, refreshed every frame.
// LogViewer collects texts from any thread in a locked queue, and its OnUpdate turns them into
// lines on the main thread. ScreenStats and PropLayerInfo look up the level's objects lazily and
// write one label each. DeveloperOverlays reads the DebugToggle service each frame and shows or
// hides the first two. AddDeveloperTools puts the overlays and a closed panel into a scene, and
// ToggleDeveloperPanel flips that panel.
void LogViewer::Describe(Platform::Fields& fields)
{
    fields.Add("LogView", LogView);
    fields.Add("LogText", LogText);
}

void LogViewer::Show(bool value)
{
    if (LogView)
        LogView->SetActive(value);
}

void LogViewer::OnEnable()
{
    // Copies, so that the messages still reach the log's other listeners.
    // Any thread may log; the lines cross to the main thread under the lock.
    m_listener.emplace(
        [this](Platform::LogLevel, std::string_view text) {
            const std::scoped_lock lock(m_pendingMutex);
            m_pendingLogs.emplace_back(text);
        },
        Platform::LogRedirect::Mode::Copy);
}

void LogViewer::OnDisable()
{
    // Ends the callback, which holds this component. Texts already queued stay there for the next
    // OnUpdate.
    m_listener.reset();
}

void LogViewer::OnUpdate()
{
    std::deque<std::string> pending;
    {
        // Held only for the swap. The mutex is not recursive, so a message logged on this thread
        // while the lines below are built would otherwise lock it twice; now it waits in the queue
        // for the next update.
        const std::scoped_lock lock(m_pendingMutex);
        pending.swap(m_pendingLogs);
    }
    for (std::string& text : pending) {
        // A text is skipped only while its line is still shown; once the line has been pushed out,
        // the same text can appear again. Without a template line the texts taken from the queue
        // are dropped.
        if (!LogText || m_stringSet.contains(text))
            continue;
        // The copy goes under the template's own parent and then to the front, which puts the
        // newest line on top. It has to be activated because the template is inactive.
        Platform::SceneObject& line = GetScene().Instantiate(LogText->Object(), LogText->Object().Parent());
        line.SetSiblingIndex(0);
        Platform::Label& label = *line.Get<Platform::Label>();
        label.Text = text;
        line.SetActive(true);
        // The label and the set each need the text, so it is moved only after the label has its
        // copy.
        m_stringSet.insert(std::move(text));
        m_existingLogs.emplace_back(label);
        // The 101st line pushes out the one at the front of the queue, which is the oldest.
        if (m_existingLogs.size() > MaxShown) {
            if (Platform::Label* oldest = m_existingLogs.front().Get()) {
                // The label's text is the key in the set, so it has to be read before the object
                // is destroyed.
                m_stringSet.erase(oldest->Text);
                oldest->Object().Destroy();
            }
            m_existingLogs.pop_front();
        }
    }
}

std::vector<std::string> LogViewer::Shown() const
{
    std::vector<std::string> shown;
    for (const Platform::Handle<Platform::Label>& label : m_existingLogs) {
        if (label)
            shown.push_back(label->Text);
    }
    return shown;
}

void ScreenStats::OnCreate()
{
    if (Platform::Label* label = Object().GetInChildren<Platform::Label>(Platform::Search::All))
        m_text = *label;
}

void ScreenStats::OnUpdate()
{
    // Unscaled time, so that slowing or stopping the game's clock does not distort the rate.
    m_progress += GetScene().Time().UnscaledDelta;
    ++m_counter;
    if (m_progress >= 1) {
        m_fps = m_counter;
        m_counter = 0;
        // Takes off one second instead of starting from zero, so that the surplus counts towards
        // the next measurement. With frames of 0.3 seconds the fourth reaches 1.2: the rate
        // becomes 4 and 0.2 is carried over.
        m_progress -= 1;
    }
    if (m_text) {
        const Platform::ScreenInfo& screen = GetScene().Screen();
        m_text->Text = fmt::format("Resolution: {} x {} @ {}\nScreen FPS: {}\nLevel FPS: {}\n", screen.Width,
                                   screen.Height, screen.RefreshRate, m_fps, LevelFramesPerSecond());
    }
}

int ScreenStats::LevelFramesPerSecond()
{
    // The overlay may be made before the level's player, so it looks until it finds one.
    if (!m_player) {
        if (Engine::Player::ZEVOPlayer* player = GetScene().FindFirst<Engine::Player::ZEVOPlayer>())
            m_player = *player;
    }
    // Each step can come up empty, with no player, no world or no tracking system yet, and each of
    // these gives 0.
    const Engine::Simulation::GameWorld* world = m_player ? m_player->World() : nullptr;
    const auto* tracking =
        world ? world->GetExistingPresentationSystem<Engine::UI::PerformanceTrackingSystem>() : nullptr;
    return tracking ? tracking->FPS() : 0;
}

void PropLayerInfo::OnCreate()
{
    if (Platform::Label* label = Object().GetInChildren<Platform::Label>(Platform::Search::All))
        m_text = *label;
}

void PropLayerInfo::OnUpdate()
{
    const Engine::DebugToggle* toggles = GetScene().FindService<Engine::DebugToggle>();
    if (!toggles || !toggles->Current().ShowPropLayerInfo) {
        // Only the text is emptied while the switch is off; Layers() keeps the last list.
        if (m_text)
            m_text->Text.clear();
        return;
    }
    if (!m_terrainIo) {
        if (Engine::Terrain::TerrainIo* found = GetScene().FindFirst<Engine::Terrain::TerrainIo>())
            m_terrainIo = *found;
    }
    if (!m_terrainIo || !m_terrainIo->PropController)
        return;
    m_layers.clear();
    for (const auto& [id, layer] : m_terrainIo->PropController->PropLayerDict) {
        if (layer.IsLoaded)
            m_layers.push_back(layer.LayerName);
    }
    // The list and its count are complete before the label is checked, so Layers() also works
    // without one.
    m_counter = static_cast<int>(m_layers.size());
    if (!m_text)
        return;
    std::string text = fmt::format("Loaded PropLayers: {}\n", m_counter);
    for (const std::string& name : m_layers)
        text += "Layer " + name + " \n";
    m_text->Text = std::move(text);
}

void DeveloperOverlays::OnUpdate()
{
    const Engine::DebugToggle* toggles = GetScene().FindService<Engine::DebugToggle>();
    const bool open = toggles && toggles->IsActive();
    // Search::All is needed because this line itself deactivates the stats, which must still be
    // found to be shown again. Without the service, open is false and the toggles are not read.
    if (ScreenStats* stats = Object().GetInChildren<ScreenStats>(Platform::Search::All))
        stats->Object().SetActive(open && toggles->CurrentHud().ShowFps);
    if (LogViewer* log = Object().GetInChildren<LogViewer>(Platform::Search::All))
        log->Show(open);
}

void AddDeveloperTools(Platform::Scene& scene)
{
    const auto overlays = scene.Assets().Load<Platform::ObjectTemplate>(DeveloperOverlaysTemplate);
    if (!overlays)
        Platform::Log::Error("Cannot load the developer overlays {}.", DeveloperOverlaysTemplate);
    // A missing template costs only the overlays: a bare object takes their place, so that the
    // panel still has a parent.
    Platform::SceneObject& tools = overlays ? scene.Instantiate(*overlays) : scene.Create("DeveloperOverlays");
    // Below a root, so that whoever wakes a scene's roots leaves the panel closed.
    Platform::SceneObject& panel = tools.CreateChild("DeveloperPanel");
    panel.SetActive(false);
    // The callback keeps a reference to the scene, so it must not be called after the scene is
    // gone.
    panel.Add<Engine::Player::DebugTogglePanel>().DrawGameControls = [&scene] { DeveloperScenes::DrawButtons(scene); };
}

void ToggleDeveloperPanel(Platform::Scene& scene)
{
    // A closed panel is inactive, so the search has to include inactive objects, or the panel
    // could not be opened again.
    if (auto* panel = scene.FindFirst<Engine::Player::DebugTogglePanel>(Platform::Search::All))
        panel->Object().SetActive(!panel->Object().IsActiveSelf());
}

} // namespace ZEVO::Tolvane
