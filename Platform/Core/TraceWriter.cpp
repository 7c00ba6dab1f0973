// Encodes slices and counters in Perfetto's trace format.

#include "Platform/Core/TraceWriter.h"

#include <bit>

namespace ZEVO::Platform {
namespace {

// A trace is a protocol-buffer message. These are the few field numbers of its schema that we write.
enum TraceField { TracePacket = 1 };
// A field number has meaning only within its own message, which is why 4, 8, 10 and 11 recur in
// these enumerations.
enum PacketField { PacketTime = 8, PacketSequence = 10, PacketEvent = 11, PacketTrack = 60 };
enum TrackField { TrackId = 1, TrackName = 2, TrackCounter = 8 };
enum EventField {
    EventArgument = 4,
    EventType = 9,
    EventTrack = 11,
    EventCategory = 22,
    EventName = 23,
    EventValue = 44
};
enum ArgumentField { ArgumentValue = 4, ArgumentName = 10 };
// Values of the `EventType` field, not field numbers.
enum EventKind { SliceBegin = 1, SliceEnd = 2, CounterSample = 4 };

// Seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes AC 02.
// Zero still takes one byte.
std::string Varint(std::uint64_t value)
{
    std::string bytes;
    for (; value >= 0x80; value >>= 7)
        bytes += static_cast<char>(value | 0x80);
    return bytes += static_cast<char>(value);
}

std::string Integer(int field, std::uint64_t value)
{
    // A field's tag is its number shifted by three plus a wire type, here 0 for a varint. A
    // negative argument arrives as a large unsigned value and takes ten bytes.
    return Varint(field << 3) + Varint(value);
}

std::string Double(int field, double value)
{
    // Wire type 1: eight bytes, lowest first whatever the processor's own order.
    std::string bytes = Varint(field << 3 | 1);
    for (int shift = 0; shift < 64; shift += 8)
        bytes += static_cast<char>(std::bit_cast<std::uint64_t>(value) >> shift);
    return bytes;
}

std::string Nested(int field, std::string_view content)
{
    // Wire type 2, a length and then the bytes, serves strings and inner messages alike.
    return (Varint(field << 3 | 2) + Varint(content.size())).append(content);
}

std::string Packet(const std::string& content)
{
    // Each packet is a complete entry of the outermost message, so a file is simply packets in a
    // row. All carry the same sequence number, since one writer makes them.
    return Nested(TracePacket, content + Integer(PacketSequence, 1));
}

} // namespace

void TraceWriter::NameTrack(std::uint64_t track, std::string_view name, bool isCounter)
{
    // The empty message matters by its presence alone, which marks the track as a counter.
    const std::string kind = isCounter ? Nested(TrackCounter, "") : "";
    // Naming a track again replaces its descriptor and leaves its open slices alone.
    m_tracks[track].Descriptor = Packet(Nested(PacketTrack, Integer(TrackId, track) + Nested(TrackName, name) + kind));
}

void TraceWriter::BeginSlice(std::uint64_t track, std::uint64_t time, std::string_view name, std::string_view category,
                             std::optional<Argument> argument)
{
    std::string details = Nested(EventName, name);
    if (!category.empty())
        details += Nested(EventCategory, category);
    if (argument)
        details += Nested(EventArgument, Nested(ArgumentName, argument->Key) + Integer(ArgumentValue, argument->Value));
    ++m_tracks[track].OpenSlices;
    AddEvent(track, time, SliceBegin, std::move(details));
}

void TraceWriter::EndSlice(std::uint64_t track, std::uint64_t time)
{
    int& open = m_tracks[track].OpenSlices;
    if (open == 0)
        return;
    --open;
    AddEvent(track, time, SliceEnd, "");
}

void TraceWriter::Counter(std::uint64_t track, std::uint64_t time, double value)
{
    AddEvent(track, time, CounterSample, Double(EventValue, value));
}

void TraceWriter::AddEvent(std::uint64_t track, std::uint64_t time, int type, std::string details)
{
    details += Integer(EventType, type) + Integer(EventTrack, track);
    m_size += m_events.emplace_back(Packet(Integer(PacketTime, time) + Nested(PacketEvent, details))).size();
    // Descriptors do not count towards the capacity and are not dropped. An event larger than the
    // whole capacity empties the queue, itself included, which brings the size to 0 and ends the
    // loop.
    for (; m_size > m_capacity; m_events.pop_front())
        m_size -= m_events.front().size();
}

Bytes TraceWriter::Encode() const
{
    Bytes file;
    // Descriptors come first, so that a reader knows each named track before its events.
    for (const auto& [id, track] : m_tracks)
        file.insert(file.end(), track.Descriptor.begin(), track.Descriptor.end());
    for (const std::string& event : m_events)
        file.insert(file.end(), event.begin(), event.end());
    return file;
}

} // namespace ZEVO::Platform
