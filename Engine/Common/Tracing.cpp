// Records slices and counters while a trace runs, and writes the file when it stops (`StartTracing`, `StopTracing`).

#include "Engine/Common/Tracing.h"

#include "Platform/Core/Files.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/TraceWriter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <unordered_map>

namespace ZEVO::Engine::Common::Perfetto {
namespace {

// Turns calls from several threads into events of one shared recording. The event functions pass a
// lambda to `Record`, which drops it while nothing records and otherwise runs it under the
// tracer's mutex with the current time. The lambda looks up its row, naming it on first use, and
// writes to it. Registered names outlast recordings, whereas rows belong to a single one.
// `StopTracing` takes the recording out of the tracer before it writes the file.
enum class RowKind : std::uint64_t { Stream = 1, Category, Track, SimulationCounter, PresentationCounter };

class Recording {
public:
    explicit Recording(std::size_t capacity) : Writer(capacity) {}

    /// The writer's number for a row, which gets its name on first use.
    std::uint64_t Row(RowKind kind, std::int32_t id, std::string_view name)
    {
        // The kind fills the upper 32 bits and the id the lower, so a track with id 5 gets
        // 0x300000005. The cast to 32 bits keeps a negative id from spilling into the kind.
        const std::uint64_t row = static_cast<std::uint64_t>(kind) << 32 | static_cast<std::uint32_t>(id);
        // The comparison marks counter rows, so the counter kinds must stay last in `RowKind`.
        if (m_rows.insert(row).second)
            Writer.NameTrack(row, name, kind >= RowKind::SimulationCounter);
        return row;
    }

    Platform::TraceWriter Writer;

private:
    std::set<std::uint64_t> m_rows;
};

/// Shared by all games of the process, whichever threads they run on.
struct Tracer {
    Tracer()
    {
        // The order gives these names the ids 0 to 3, which `Constants` in Tracing.h repeats;
        // change both together.
        for (const char* const name : {"Frame", "Time", "FPS", "DeltaTime"})
            Register(name);
    }

    NameId Register(std::string_view name)
    {
        if (const auto found = Ids.find(name); found != Ids.end())
            return found->second;
        const auto id = static_cast<NameId>(Names.size());
        Ids.emplace(Names.emplace_back(name), id);
        return id;
    }

    std::uint64_t StreamRow(Stream stream, NameId category)
    {
        // Reads `Current` unchecked, so call it only from within `Record`, which has checked it
        // and holds the lock.
        if (stream == Stream::Dynamic)
            return Current->Row(RowKind::Category, category, Names.at(category));
        return Current->Row(RowKind::Stream, static_cast<std::int32_t>(stream),
                            stream == Stream::Simulation ? "Simulation" : "Presentation");
    }

    std::mutex Mutex;
    // A deque, because growing at the end leaves its strings in place; the keys of `Ids` and the
    // views given out by `PerfettoTrack::Name` point into them.
    std::deque<std::string> Names;
    std::unordered_map<std::string_view, NameId> Ids;
    std::optional<Recording> Current;
};

/// Spares the lock while nothing records.
std::atomic<bool> isRecording = false;

Tracer& TheTracer()
{
    static Tracer tracer;
    return tracer;
}

template <typename Event>
void Record(Event event)
{
    // Only a quick first test: a recording may stop before the lock is taken, so `Current` is
    // tested again below.
    if (!isRecording.load(std::memory_order_relaxed))
        return;
    Tracer& tracer = TheTracer();
    const std::lock_guard lock(tracer.Mutex);
    // Read under the lock, so that events reach the writer in order of time.
    const std::chrono::nanoseconds now = std::chrono::steady_clock::now().time_since_epoch();
    if (tracer.Current)
        event(tracer, *tracer.Current, static_cast<std::uint64_t>(now.count()));
}

void RecordCounter(RowKind kind, NameId name, double value)
{
    Record([&](Tracer& tracer, Recording& recording, std::uint64_t now) {
        recording.Writer.Counter(recording.Row(kind, name, tracer.Names.at(name)), now, value);
    });
}

} // namespace

NameId RegisterName(std::string_view name)
{
    const std::lock_guard lock(TheTracer().Mutex);
    return TheTracer().Register(name);
}

void StartTracing(std::int32_t bufferSizeKb)
{
    const std::lock_guard lock(TheTracer().Mutex);
    // Replaces a recording that still runs, whose events are lost. Widening before the
    // multiplication lets 4194304 KB become 4294967296 bytes without overflow, and a negative size
    // counts as 0.
    TheTracer().Current.emplace(static_cast<std::size_t>(std::max(bufferSizeKb, 0)) * 1024);
    isRecording = true;
}

bool StopTracing(const std::string& outputFilename)
{
    std::unique_lock lock(TheTracer().Mutex);
    const std::optional<Recording> recording = std::exchange(TheTracer().Current, std::nullopt);
    isRecording = false;
    // The recording is local by now, so other threads need not wait for the encoding and the disk.
    lock.unlock();

    try {
        if (recording)
            Platform::WriteFile(outputFilename, recording->Writer.Encode());
        return recording.has_value();
    } catch (const std::runtime_error& error) {
        Platform::Log::Error("Cannot save the trace. {}", error.what());
        return false;
    }
}

void EventBegin(Stream stream, NameId category, NameId name, std::optional<IntegerArgument> argument)
{
    Record([&](Tracer& tracer, Recording& recording, std::uint64_t now) {
        std::optional<Platform::TraceWriter::Argument> named;
        if (argument)
            named = {tracer.Names.at(argument->Key), argument->Value};
        recording.Writer.BeginSlice(tracer.StreamRow(stream, category), now, tracer.Names.at(name),
                                    stream == Stream::Dynamic ? tracer.Names.at(category) : "", named);
    });
}

void EventEnd(Stream stream, NameId category)
{
    Record([&](Tracer& tracer, Recording& recording, std::uint64_t now) {
        // Only the row identifies the slice to end, so a dynamic slice needs the category it began
        // with.
        recording.Writer.EndSlice(tracer.StreamRow(stream, category), now);
    });
}

void SimulationCounter(NameId name, double value)
{
    RecordCounter(RowKind::SimulationCounter, name, value);
}

void PresentationCounter(NameId name, double value)
{
    RecordCounter(RowKind::PresentationCounter, name, value);
}

PerfettoTrack::PerfettoTrack(std::string_view category, std::string_view name)
    : m_category(RegisterName(category)), m_name(RegisterName(name))
{}

std::string_view PerfettoTrack::Name() const
{
    const std::lock_guard lock(TheTracer().Mutex);
    return TheTracer().Names[m_name];
}

void PerfettoTrack::EventBegin(std::string_view name) const
{
    Record([&](Tracer& tracer, Recording& recording, std::uint64_t now) {
        // The slice's name goes in as text, so changing names do not add to the registered ones.
        recording.Writer.BeginSlice(recording.Row(RowKind::Track, m_name, tracer.Names[m_name]), now, name,
                                    tracer.Names[m_category]);
    });
}

void PerfettoTrack::EventEnd() const
{
    Record([&](Tracer& tracer, Recording& recording, std::uint64_t now) {
        recording.Writer.EndSlice(recording.Row(RowKind::Track, m_name, tracer.Names[m_name]), now);
    });
}

TrackScope PerfettoTrack::Auto(std::string_view name) const
{
    return {*this, name, nullptr};
}

TrackScope::TrackScope(PerfettoTrack track, std::string_view name, PerfettoTracks* pool) : m_track(track), m_pool(pool)
{
    track.EventBegin(name);
}

TrackScope::~TrackScope()
{
    // A scope that was moved from holds no track, so the slice ends only once.
    if (!m_track)
        return;
    // Ends the slice before the release, so that the pool cannot hand out a track whose slice is
    // still open.
    m_track->EventEnd();
    if (m_pool)
        m_pool->Release(*m_track);
}

PerfettoTracks::PerfettoTracks(std::string category, std::string prefix)
    : m_category(std::move(category)), m_prefix(std::move(prefix))
{}

PerfettoTrack PerfettoTracks::Allocate()
{
    if (m_freeTracks.empty())
        return {m_category, fmt::format("{}-{}", m_prefix, ++m_trackCount)};
    const PerfettoTrack track = m_freeTracks.front();
    m_freeTracks.erase(m_freeTracks.begin());
    return track;
}

} // namespace ZEVO::Engine::Common::Perfetto
