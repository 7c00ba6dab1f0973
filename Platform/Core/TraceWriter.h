#pragma once

// The trace file's writer; Engine/Common/Tracing.cpp records into it.

#include "Platform/Core/Bytes.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

namespace ZEVO::Platform {

/// Collects slices and counter samples and encodes them in Perfetto's trace format. Tracks are numbers of the caller's
/// choice, other than 0; times are nanoseconds. For one thread.
class TraceWriter {
public:
    struct Argument {
        std::string_view Key;
        std::int64_t Value;
    };

    /// Once the events take more than `capacity` bytes, the oldest are dropped.
    explicit TraceWriter(std::size_t capacity) : m_capacity(capacity) {}

    /// Every track that is used needs a name, given at any time. A track holds slices or counter samples, not both.
    void NameTrack(std::uint64_t track, std::string_view name, bool isCounter = false);

    void BeginSlice(std::uint64_t track, std::uint64_t time, std::string_view name, std::string_view category = {},
                    std::optional<Argument> argument = {});

    /// Ends the track's innermost slice. Does nothing if none is open, as when it began before the recording.
    void EndSlice(std::uint64_t track, std::uint64_t time);

    void Counter(std::uint64_t track, std::uint64_t time, double value);

    /// The content of a trace file.
    Bytes Encode() const;

private:
    struct Track {
        std::string Descriptor;
        int OpenSlices = 0;
    };

    void AddEvent(std::uint64_t track, std::uint64_t time, int type, std::string details);

    std::size_t m_capacity;
    std::size_t m_size = 0;
    std::deque<std::string> m_events;
    std::map<std::uint64_t, Track> m_tracks;
};

} // namespace ZEVO::Platform
