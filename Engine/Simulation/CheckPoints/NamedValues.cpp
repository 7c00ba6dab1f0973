// Writes and reads check points of named values, and reports one that differs; see NamedValues.h.

#include "Engine/Simulation/CheckPoints/NamedValues.h"

#include "Engine/Proto/multiplayer.pb.h"
#include "Engine/Simulation/CheckPoints/Hash.h"
#include "Engine/Simulation/CheckPoints/ValueType.h"
#include "Engine/Simulation/Input/InputProxy.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

using Value = SnapshotCollector::Value;

// Only the bytes of the held value count, not which alternative holds them: `true` and the integer
// 1 both hash to 1. A float is hashed by its bits, so 0.0 and -0.0 give different hashes.
std::int32_t HashOf(const Value& value)
{
    return std::visit([](const auto& held) { return FastHash(held); }, value);
}

// The view points into `value` itself, so it is good only while that variant lives and keeps its
// value. It is 1 byte long for a bool and 4 for the others.
std::string_view ImageOfHeld(const Value& value)
{
    return std::visit([](const auto& held) { return ImageOf(held); }, value);
}

// The counterpart of `ReadSized`. A name of two letters takes 6 bytes: 4 for the length, then the
// text without a terminator.
void WriteSized(std::string& stream, std::string_view bytes)
{
    stream += ImageOf(static_cast<std::int32_t>(bytes.size()));
    stream += bytes;
}

// Cuts `size` bytes off the front. If fewer are left, it drops them all and gives nothing: asked
// for 4 with 3 left, it empties the stream, so that every later `ReadInt` fails too instead of
// reading from the middle of a record.
std::optional<std::string_view> Take(std::string_view& stream, std::size_t size)
{
    const std::string_view taken = stream.substr(0, size);
    stream.remove_prefix(taken.size());
    return taken.size() == size ? std::optional(taken) : std::nullopt;
}

std::optional<std::int32_t> ReadInt(std::string_view& stream)
{
    const auto bytes = Take(stream, sizeof(std::int32_t));
    return bytes ? std::optional(FromImage<std::int32_t>(*bytes)) : std::nullopt;
}

/// A negative length reads as one past the end.
std::optional<std::string_view> ReadSized(std::string_view& stream)
{
    const auto size = ReadInt(stream);
    return size ? Take(stream, static_cast<std::size_t>(*size)) : std::nullopt;
}

// Treats the value as a record with a single field, so that it is printed like the fields of a
// component. `recorded` must be as long as the value's own image, which `CheckNameAndData` makes
// sure of first.
std::string DiffValue(const Value& value, std::string_view recorded)
{
    const ValueType* type = std::visit([]<typename T>(const T&) { return &ScalarType<T>; }, value);
    const Field field{"m_value", 0, type};
    std::string lines;
    DiffStruct({&field, 1}, recorded, ImageOfHeld(value), "  ", lines);
    return lines;
}

} // namespace

RecordCollector::RecordCollector(std::string_view name, InputProxy& inputProxy, bool takeSnapshot)
    : m_name(name), m_inputProxy(inputProxy)
{
    // Whether the stream exists, not whether it is empty, says if a snapshot was asked for.
    // Without any values the snapshot still gets its one chunk.
    if (takeSnapshot)
        m_stream.emplace();
}

void RecordCollector::Add(std::string_view name, Value value)
{
    const std::int32_t hash = HashOf(value);
    // The name is not part of the hash, but the order is: the same values added in another order
    // generally give another result.
    m_hash = HashCombine(m_hash, hash);
    if (m_stream) {
        *m_stream += ImageOf(hash);
        // With the hash written above, a 4-byte value named by four letters makes a record of 20
        // bytes: 4 for the hash, 8 for the name and 8 for the value, lengths included.
        WriteSized(*m_stream, name);
        WriteSized(*m_stream, ImageOfHeld(value));
    }
}

void RecordCollector::Finish()
{
    std::unique_ptr<FrameSnapshot> snapshot;
    if (m_stream) {
        snapshot = std::make_unique<FrameSnapshot>();
        snapshot->add_chunks()->set_entities(*m_stream);
    }
    // The check point is recorded in either case; the snapshot is null if none was asked for.
    m_inputProxy.RecordCheckPoint(m_name, m_hash, std::move(snapshot));
}

ReplayCollector::ReplayCollector(std::string_view name, std::int32_t replayHash, const FrameSnapshot* snapshot,
                                 std::function<void()> onMismatch)
    : m_name(name), m_replayHash(replayHash), m_onMismatch(std::move(onMismatch))
{
    // Without a chunk the stream stays unset, and only the final hash is compared. Otherwise it is
    // a view into the snapshot's own string, not a copy.
    if (snapshot && !snapshot->chunks().empty())
        m_stream = snapshot->chunks(0).entities();
}

void ReplayCollector::Add(std::string_view name, Value value)
{
    // Folded before the stream is looked at, so that `Finish` can judge the whole check point even
    // without a snapshot or after the records have been dropped.
    m_hash = HashCombine(m_hash, HashOf(value));
    if (!m_stream)
        return;
    if (const std::optional<std::string> difference = CheckNameAndData(name, value)) {
        Platform::Log::Error("{}", Platform::Log::Lines{*difference});
        // After one difference the records may no longer line up with the values, so the later
        // ones are not compared. `onMismatch` is not called here; that is left to the total in
        // `Finish`.
        m_stream.reset();
    }
}

std::optional<std::string> ReplayCollector::CheckNameAndData(std::string_view name, const Value& value)
{
    // All three parts are read before anything is decided, so that the stream stands at the next
    // record even when the hash already matches. A matching hash settles the record; its name and
    // bytes are then not compared.
    const auto hash = ReadInt(*m_stream);
    const auto recordedName = ReadSized(*m_stream);
    const auto recorded = ReadSized(*m_stream);
    if (hash == HashOf(value))
        return std::nullopt;

    // The account is lines; the names that it quotes come from a script or a replay, so they are escaped.
    const std::string where = fmt::format("{}@{}", Platform::Escaped(m_name), Platform::Escaped(name));
    // The checks follow the order of the parts in the record, because a part that cannot be read
    // spoils those after it. The first one broken is the one to name.
    if (!hash)
        return fmt::format("Desync detected: failed to read replay hash of {} from replay.", where);
    if (!recordedName)
        return fmt::format("Desync detected: failed to read replay name of {} from replay.", where);
    if (recordedName != name)
        return fmt::format("Desync detected: {}: {} vs. replay {}", where, Platform::Escaped(name),
                           Platform::Escaped(*recordedName));
    // The sizes must agree before `DiffValue` cuts both images by the same field.
    if (!recorded || recorded->size() != ImageOfHeld(value).size())
        return fmt::format("Desync detected: failed to read replay data of {} from replay.", where);
    if (recorded == ImageOfHeld(value))
        return std::nullopt;
    return fmt::format("Desync detected: data of {} doesn't match from replay\n{}", where, DiffValue(value, *recorded));
}

std::vector<std::pair<std::string, std::string>> ReadNamedValues(const FrameSnapshot& snapshot)
{
    std::vector<std::pair<std::string, std::string>> values;
    if (snapshot.chunks().empty())
        return values;
    std::string_view stream = snapshot.chunks(0).entities();
    // The stream must end exactly where a record ends. A bad length empties it, which leaves a
    // part unread and leads to the exception below. The hash is read only to get past it.
    while (!stream.empty()) {
        const auto hash = ReadInt(stream);
        const auto name = ReadSized(stream);
        const auto value = ReadSized(stream);
        if (!hash || !name || !value)
            throw std::runtime_error("A snapshot of named values is cut short.");
        // Both are copied, so the result does not depend on the snapshot's lifetime. Repeated
        // names stay separate entries, in the order in which they were added.
        values.emplace_back(*name, *value);
    }
    return values;
}

void ReplayCollector::Finish()
{
    if (m_hash == m_replayHash)
        return;
    Platform::Log::Error("Desync detected in {}: {} vs. replay {}", m_name, m_hash, m_replayHash);
    // Called at most once per `Finish`, after the log entry. It must hold a function, since
    // calling an empty `std::function` throws.
    m_onMismatch();
}

} // namespace ZEVO::Engine::Simulation
