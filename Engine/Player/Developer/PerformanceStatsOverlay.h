#pragma once

// `PerformanceStatsOverlay`, the developer's overlay of frame times and script counts, which also starts and stops
// traces.

#include "Engine/Common/DebugFlag.h"
#include "Engine/Common/Tracing.h"
#include "Engine/Player/Developer/PerformanceStats.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/Graphics/Components/DeveloperOverlay.h"

#include <atomic>
#include <functional>

namespace ZEVO::Platform {
class AssetCatalogue;
}

namespace ZEVO::Engine::Player {

/// Handlers that may be added and removed from any thread, without a lock; calls come on the main thread.
class ListenerList {
public:
    using Handler = std::function<void()>;
    using Id = std::uint64_t;

    Id Add(Handler handler);
    void Remove(Id id);
    void Invoke() const;

private:
    using List = std::vector<std::pair<Id, Handler>>;

    std::atomic<std::shared_ptr<const List>> m_list{std::make_shared<const List>()};
    std::atomic<Id> m_nextId{1};
};

/// A developer's overlay: the time of every rendered frame as a coloured timeline or as a histogram, buttons that
/// start and stop a trace recording, and the asset loader's pause. It samples whether or not it shows. A scene has
/// at most one, on its own object, kept across scene loads.
class PerformanceStatsOverlay : public Platform::DeveloperOverlay {
public:
    static constexpr std::string_view ObjectName = "PerformanceStatsOverlay";
    static constexpr std::int32_t TraceBufferKb = 256000;

    /// "perf": show the overlay at start-up.
    static Common::EngineUtil::DebugFlag ShowPerformanceOverlay;
    /// "trace_on_startup": record a trace from the overlay's start.
    static Common::EngineUtil::DebugFlag StartTracingOnStartup;
    /// Each is called once in every drawing while the overlay shows, to add to it.
    static ListenerList OnGuiPlugins;

    /// Called after each frame's sample of the scaled frame time, and after each real-time sample at the frame's end.
    ListenerList Updated, EndedFrame;
    /// Where "Profiling" goes. The level player's data folder, when it creates the overlay.
    Platform::Path DataDirectory;

    static PerformanceStatsOverlay& GetOrCreate(Platform::Scene& scene);
    /// Turns "perf" on. An overlay that already shows toggles its detail buttons instead.
    static void Show(Platform::Scene& scene);
    /// `Show` if "perf" is on.
    static void MaybeShow(Platform::Scene& scene);

    void StartProfiling();
    /// Writes the trace to DataDirectory/Profiling/<local time>.perfetto; gives the file.
    Platform::Path StopProfiling();
    /// Clears both series.
    void Clear();
    /// "Hide": stays hidden at the next start too.
    void Hide();
    /// "Assets": shows or hides the list of the assets that the catalogue holds.
    void ToggleAssets() { m_assets = !m_assets; }
    /// The lines of that list: "CachedOps: <count>", then the first few of them.
    static std::vector<std::string> AssetOperationLines(const Platform::AssetCatalogue& catalogue);

    bool IsShown() const { return m_show; }
    bool ShowsDetails() const { return m_showDetails; }
    bool IsRecording() const { return m_recordingProfiling; }
    bool ShowsAssets() const { return m_assets; }
    const PerformanceStats& DeltaTimeStats() const { return m_deltaTimeStats; }
    const PerformanceStats& RealTimeStats() const { return m_realTimeStats; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDrawWindows() override;

private:
    Platform::Routine SampleEndsOfFrames();
    void DrawButtons();
    void DrawLabels();
    void DrawSeries();

    bool m_show = false;
    bool m_showDetails = false;
    PerformanceStats m_deltaTimeStats, m_realTimeStats;
    bool m_timeline = true;
    float m_alpha = 0.3f;
    double m_lastRealTime = 0;
    /// The series on screen: false for the real-time one.
    bool m_showsDeltaTime = false;
    bool m_assets = false;
    bool m_recordingProfiling = false;
    Platform::UtcTime m_recordingStartTime;
    Common::Perfetto::PerfettoDynamicMarker m_guiMarker{"Performance", "PerformanceStatsOverlay.Draw"};
};

} // namespace ZEVO::Engine::Player
