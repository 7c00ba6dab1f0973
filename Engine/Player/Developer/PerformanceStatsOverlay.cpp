// Decides when the performance overlay shows, what it samples each frame, and where a trace is written; see
// PerformanceStatsOverlay.h. A trace records into a buffer of `TraceBufferKb` and is written to
// "Profiling/<local yyyyMMddTHHmmss>.perfetto" in the data folder, then said ("Profiling result has been saved to:
// ..."); two in one second share a name.
#include "Engine/Player/Developer/PerformanceStatsOverlay.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/ScopeExit.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"

#include <fmt/format.h>
#include <imgui.h>

#include <span>

namespace ZEVO::Engine::Player {

using namespace Platform;
namespace EngineUtil = Common::EngineUtil;

namespace {

/// Sizes the current window's text to about `pixels`, never below the font's own size. The scale is taken from the
/// font itself: the size that the window has now already holds whatever scale an earlier call gave it.
void SetFontPixels(float pixels)
{
    const ImFont* const font = ImGui::GetFont();
    // Leaves out the window's own scale, which would otherwise feed back into the next result.
    // With a base of 13, 60 pixels give a scale of about 4.6, while 10 pixels give 1.
    const float base = font->FontSize * font->Scale * ImGui::GetIO().FontGlobalScale;
    ImGui::SetWindowFontScale(std::max(1.0f, pixels / base));
}

} // namespace

EngineUtil::DebugFlag PerformanceStatsOverlay::ShowPerformanceOverlay("perf");
EngineUtil::DebugFlag PerformanceStatsOverlay::StartTracingOnStartup("trace_on_startup");
ListenerList PerformanceStatsOverlay::OnGuiPlugins;

// Published lists are never changed: a writer copies the current one, edits the copy and swaps it
// in, so a running `Invoke` keeps the list it has loaded.
auto ListenerList::Add(Handler handler) -> Id
{
    // Taken once, outside the loop, so a retry keeps the same id.
    const Id id = m_nextId++;
    std::shared_ptr<const List> old = m_list.load();
    std::shared_ptr<const List> updated;
    do {
        auto copy = std::make_shared<List>(*old);
        // Copied and not moved, since a failed swap goes round again and needs the handler once
        // more. The failed swap has also loaded the newest list into `old`, so no other writer's
        // change is lost.
        copy->emplace_back(id, handler);
        updated = std::move(copy);
    } while (!m_list.compare_exchange_weak(old, updated));
    return id;
}

// An unknown id swaps in an equal list. A handler removed during an `Invoke` is still called by
// that one.
void ListenerList::Remove(Id id)
{
    std::shared_ptr<const List> old = m_list.load();
    std::shared_ptr<const List> updated;
    do {
        auto copy = std::make_shared<List>(*old);
        std::erase_if(*copy, [id](const auto& entry) { return entry.first == id; });
        updated = std::move(copy);
    } while (!m_list.compare_exchange_weak(old, updated));
}

void ListenerList::Invoke() const
{
    // A handler may add or remove others: it changes the next call, not this one.
    const std::shared_ptr<const List> list = m_list.load();
    for (const auto& [id, handler] : *list)
        handler();
}

PerformanceStatsOverlay& PerformanceStatsOverlay::GetOrCreate(Scene& scene)
{
    // One overlay serves all scenes, because its object outlives scene changes; a second call
    // finds it again.
    if (auto* const existing = scene.FindFirst<PerformanceStatsOverlay>(Search::All))
        return *existing;
    SceneObject& object = scene.Create(std::string(ObjectName));
    object.KeepAcrossScenes();
    PerformanceStatsOverlay& overlay = object.Add<PerformanceStatsOverlay>();
    // Set only on creation; `StopProfiling` builds its folder from it.
    overlay.DataDirectory = PlayerServices::Of(scene).DataDirectory;
    return overlay;
}

void PerformanceStatsOverlay::Show(Scene& scene)
{
    ShowPerformanceOverlay.SetValue(true);
    PerformanceStatsOverlay& overlay = GetOrCreate(scene);
    // The first call opens the overlay. Further calls switch the detail buttons on and off and
    // never hide it; only `Hide` does.
    if (overlay.m_show)
        overlay.m_showDetails = !overlay.m_showDetails;
    else
        overlay.m_show = true;
}

void PerformanceStatsOverlay::MaybeShow(Scene& scene)
{
    if (ShowPerformanceOverlay)
        Show(scene);
}

// Only the drawing stops. Sampling does not look at `m_show`, so both series go on growing and a
// running trace goes on recording.
void PerformanceStatsOverlay::Hide()
{
    ShowPerformanceOverlay.SetValue(false);
    m_show = false;
}

void PerformanceStatsOverlay::OnStart()
{
    if (StartTracingOnStartup)
        StartProfiling();
    StartRoutine(SampleEndsOfFrames());
}

Routine PerformanceStatsOverlay::SampleEndsOfFrames()
{
    // Set before the loop, so the first sample runs from here to the end of the first frame.
    m_lastRealTime = GetScene().RealClock().Seconds();
    while (true) {
        co_await EndOfFrame();
        const double now = GetScene().RealClock().Seconds();
        // Subtracts as double and narrows only the small difference, which keeps the precision
        // that a large clock value would lose in a float. Seconds become milliseconds: 0.0166
        // gives 16.6.
        m_realTimeStats.Add(static_cast<float>((now - m_lastRealTime) * 1000));
        m_lastRealTime = now;
        EndedFrame.Invoke();
        // Moves on to the next frame before waiting for its end, for one sample a frame.
        co_await NextFrame();
    }
}

void PerformanceStatsOverlay::OnUpdate()
{
    // The scene's own frame time, in milliseconds like the real-time series, so that both fit the
    // same thresholds.
    m_deltaTimeStats.Add(GetScene().Time().Delta * 1000);
    Updated.Invoke();
}

void PerformanceStatsOverlay::StartProfiling()
{
    m_recordingProfiling = true;
    Common::Perfetto::StartTracing(TraceBufferKb);
    // Only for the running time on the stop button.
    m_recordingStartTime = GetScene().RealClock().UtcNow();
}

Path PerformanceStatsOverlay::StopProfiling()
{
    m_recordingProfiling = false;
    const Path folder = DataDirectory / "Profiling";
    const Path file =
        folder / fmt::format("{}.perfetto", FormatLocalTime(GetScene().RealClock().UtcNow(), "%Y%m%dT%H%M%S"));
    // The folder has to exist before the trace is written into it; if it does already, this does
    // nothing.
    std::filesystem::create_directories(folder);
    Common::Perfetto::StopTracing(file.string());
    Log::Warning("Profiling result has been saved to: {}", file.string());
    return file;
}

void PerformanceStatsOverlay::Clear()
{
    m_deltaTimeStats.Clear();
    m_realTimeStats.Clear();
}

void PerformanceStatsOverlay::OnDrawWindows()
{
    // Held in a variable so that it lasts for the whole call, the early return included.
    const auto slice = m_guiMarker.Auto();
    if (!m_show)
        return;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowBgAlpha(m_alpha);
    // `ObjectName` is passed as a C string, so its characters have to end in a null.
    if (ImGui::Begin(ObjectName.data(), nullptr,
                     ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove)) {
        DrawButtons();
        DrawLabels();
        // Runs inside the open window and after the labels, so what a handler draws lands below
        // them and takes over their font scale.
        OnGuiPlugins.Invoke();
    }
    ImGui::End();
    // Asked again because the "Hide" button may have been pressed since the check above.
    if (m_show)
        DrawSeries();
}

void PerformanceStatsOverlay::DrawButtons()
{
    // The division below is in whole numbers: 1920 gives 60 pixels, 1900 gives 59.
    const float width = ImGui::GetIO().DisplaySize.x;
    // Sized for a phone held sideways: a 32nd of the screen's width.
    SetFontPixels(static_cast<float>(static_cast<int>(width) / 32));
    const auto button = [](const std::string& label) {
        const bool pressed = ImGui::Button(label.c_str());
        ImGui::SameLine();
        return pressed;
    };
    if (m_showDetails) {
        // The labels name the present state, not the one that a press leads to.
        if (button(m_timeline ? "Timeline" : "Distribution"))
            m_timeline = !m_timeline;
        if (button(m_showsDeltaTime ? "DeltaTime" : "RealTime"))
            m_showsDeltaTime = !m_showsDeltaTime;
        if (button("Clear"))
            Clear();
    }
    if (button("Hide"))
        Hide();
    if (button("Assets"))
        ToggleAssets();

    auto& loader = Assets::AssetLoader::Of(GetScene());
    if (button(loader.EnablePause ? "PauseAsests" : "LoadAssets"))
        loader.EnablePause = !loader.EnablePause;
    // The test on `Pause` comes first, so the button is drawn only while loading is paused.
    if (loader.Pause && button("Unpase"))
        loader.Pause = false;
    // One place in the row holds either the stop or the start button, so a trace cannot be started
    // here while another runs.
    if (m_recordingProfiling) {
        const auto seconds =
            std::chrono::duration<double>(GetScene().RealClock().UtcNow() - m_recordingStartTime).count();
        if (button(fmt::format("Stop Tracing ({:.1f} s)", seconds)))
            StopProfiling();
    } else if (button("Start Tracing")) {
        StartProfiling();
    }
    // Ends the row that each button's `SameLine` keeps open.
    ImGui::NewLine();
}

void PerformanceStatsOverlay::DrawLabels()
{
    // Bold, where the face is installed, and half the buttons' size.
    ImFont* const bold = BoldFont();
    if (bold)
        ImGui::PushFont(bold);
    // ImGui needs a pop for each push; this gives it on every way out, and only if a font was
    // pushed.
    const ScopeExit plain([bold] {
        if (bold)
            ImGui::PopFont();
    });
    const float width = ImGui::GetIO().DisplaySize.x;
    // Called after the push, so the scale is worked out from the bold font's size. A width of 1920
    // gives 30 pixels.
    SetFontPixels(static_cast<float>(static_cast<int>(width) / 64));
    const ImVec4 Red{1, 0, 0, 1};
    const auto& loader = Assets::AssetLoader::Of(GetScene());
    if (loader.Pause)
        ImGui::TextColored(Red, "Paused: %s", loader.PauseReason.c_str());
    if (m_assets) {
        for (const std::string& line : AssetOperationLines(GetScene().Assets()))
            ImGui::TextColored(Red, "%s", line.c_str());
    }
}

// The first line gives the full count, though at most five locations follow: 12 cached give 6
// lines, 3 give 4.
std::vector<std::string> PerformanceStatsOverlay::AssetOperationLines(const AssetCatalogue& catalogue)
{
    constexpr std::size_t Shown = 5;
    const std::vector<AssetLocation> cached = catalogue.Cached();
    std::vector<std::string> lines{fmt::format("CachedOps: {}", cached.size())};
    // `first` must not be asked for more than the span holds, hence the minimum.
    for (const AssetLocation& location : std::span(cached).first(std::min(Shown, cached.size())))
        lines.push_back(location.Type ? fmt::format("{} ({})", location.Address, location.Type->Name)
                                      : location.Address);
    return lines;
}

void PerformanceStatsOverlay::DrawSeries()
{
    const Vec2 screen(ImGui::GetIO().DisplaySize.x, ImGui::GetIO().DisplaySize.y);
    // The lower third of the screen, 50 pixels in from each side: 1920 by 1080 gives x 50, y 720,
    // width 1820 and height 360.
    const Rect area{50, screen.y * 2 / 3, screen.x - 100, screen.y / 3};
    const PerformanceStats& series = m_showsDeltaTime ? m_deltaTimeStats : m_realTimeStats;
    const auto quads =
        m_timeline ? series.DrawTimeline(area.Size(), m_alpha) : series.DrawDistribution(area.Size(), m_alpha);
    // The background list lies behind all windows, so the bars never cover the buttons, and it is
    // not clipped to the overlay's window.
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    for (const PerformanceStats::Quad& quad : quads) {
        const Color c = quad.Color;
        // Quads are relative to `area`, and y counts down in both, so adding the corner is enough.
        draw.AddRectFilled({area.X + quad.Area.X, area.Y + quad.Area.Y},
                           {area.X + quad.Area.X + quad.Area.Width, area.Y + quad.Area.Y + quad.Area.Height},
                           ImGui::GetColorU32(ImVec4(c.R, c.G, c.B, c.A)));
    }
}

} // namespace ZEVO::Engine::Player
