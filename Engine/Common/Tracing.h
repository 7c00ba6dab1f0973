#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Slices and counters for Perfetto's trace viewer. Every call is allowed at any time and costs next to nothing while
/// no recording runs. Nothing here reaches the game's state.
/// Holds `PerfettoTracks` and `PerfettoTrack`.
namespace ZEVO::Engine::Common::Perfetto {

/// A text that was registered once and travels as a number. Equal texts have equal ids, for the life of the process.
using NameId = std::int32_t;
NameId RegisterName(std::string_view name);

/// Names that are registered from the start.
namespace Constants {
constexpr NameId Frame = 0, Time = 1, Fps = 2, DeltaTime = 3;
}

/// Starts a new recording, which keeps the latest events that fit its buffer.
void StartTracing(std::int32_t bufferSizeKb);
/// Ends the recording and writes it. False if none ran, or, with a logged error, if the file could not be written.
bool StopTracing(const std::string& outputFilename);

/// Slices nest within a stream. The dynamic stream has a row for each category.
enum class Stream { Simulation, Presentation, Dynamic };

struct IntegerArgument {
    NameId Key;
    std::int32_t Value;
};

/// `category` matters on the dynamic stream only.
void EventBegin(Stream stream, NameId category, NameId name, std::optional<IntegerArgument> argument);
void EventEnd(Stream stream, NameId category);

void SimulationCounter(NameId name, double value);
void PresentationCounter(NameId name, double value);

/// The name of a slice that lasts for one block: `const auto slice = marker.Auto();`. Make it once and keep it.
template <Stream On>
class Marker {
public:
    class [[nodiscard]] AutoScope {
    public:
        explicit AutoScope(NameId category) : m_category(category) {}
        AutoScope(const AutoScope&) = delete;
        ~AutoScope() { EventEnd(On, m_category); }

    private:
        NameId m_category;
    };

    explicit Marker(std::string_view name) requires(On != Stream::Dynamic) : m_name(RegisterName(name)) {}

    Marker(std::string_view category, std::string_view name) requires(On == Stream::Dynamic)
        : m_category(RegisterName(category)), m_name(RegisterName(name))
    {}

    AutoScope Auto(std::optional<IntegerArgument> argument = {}) const
    {
        EventBegin(On, m_category, m_name, argument);
        return AutoScope(m_category);
    }

private:
    NameId m_category = 0;
    NameId m_name;
};

using PerfettoSimulationMarker = Marker<Stream::Simulation>;
using PerfettoPresentationMarker = Marker<Stream::Presentation>;
using PerfettoDynamicMarker = Marker<Stream::Dynamic>;

class PerfettoTracks;
class TrackScope;

/// A named row for slices that span frames, such as the steps of a load. Tracks of one name are the same row.
class PerfettoTrack {
public:
    PerfettoTrack(std::string_view category, std::string_view name);

    std::string_view Name() const;

    void EventBegin(std::string_view name) const;
    void EventEnd() const;
    TrackScope Auto(std::string_view name) const;

private:
    NameId m_category;
    NameId m_name;
};

/// Ends a slice of a track, and gives the track back if it came from a pool. A routine may hold one across frames.
class [[nodiscard]] TrackScope {
public:
    TrackScope(PerfettoTrack track, std::string_view name, PerfettoTracks* pool);
    TrackScope(TrackScope&& other) noexcept : m_track(std::exchange(other.m_track, {})), m_pool(other.m_pool) {}
    ~TrackScope();

private:
    std::optional<PerfettoTrack> m_track;
    PerfettoTracks* m_pool;
};

/// Tracks named "<prefix>-1", "<prefix>-2" and so on, for slices that overlap. For one thread; must outlive its scopes.
class PerfettoTracks {
public:
    PerfettoTracks(std::string category, std::string prefix);

    /// The track that has been free for longest, or a new one.
    PerfettoTrack Allocate();
    void Release(PerfettoTrack track) { m_freeTracks.push_back(track); }
    TrackScope Auto(std::string_view name) { return {Allocate(), name, this}; }

private:
    std::string m_category;
    std::string m_prefix;
    std::vector<PerfettoTrack> m_freeTracks;
    std::int32_t m_trackCount = 0;
};

} // namespace ZEVO::Engine::Common::Perfetto

namespace ZEVO::Engine {
namespace Perfetto = Common::Perfetto;
} // namespace ZEVO::Engine
