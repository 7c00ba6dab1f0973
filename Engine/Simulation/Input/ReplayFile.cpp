// Reads and writes the replay file's format. Whether a game's replay is saved is decided by `LocalInputProxy::Finish`
// in LocalInputProxy.cpp.

#include "Engine/Simulation/Input/ReplayFile.h"

#include "Engine/Proto/JsonWriter.h"
#include "Engine/Proto/Wire.h"
#include "Platform/Core/Log.h"
#include "Platform/Net/Archive.h"

namespace ZEVO::Engine::Simulation {
namespace {

// Packs one record into a zip twice and reads back only the binary entry, so editing the JSON
// changes nothing in playback. `Save` writes what `ToBytes` builds. `Load` unpacks and decodes but
// checks no values; `Validate` does that, and must run before the record's numbers are relied on.
constexpr const char* RecordEntry = "record.bytes";
constexpr const char* JsonEntry = "record.json";
constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";

// Far beyond any real game, and small enough that a hostile file cannot exhaust the machine.
constexpr std::size_t MaxRecordSize = std::size_t{512} << 20;
// Comes to 5,529,600, low enough that `event.frame() + 1` in `ReplayInputProxy::CollectFrames`
// cannot overflow.
constexpr int MaxFrame = 32 * 60 * 60 * 48;
constexpr int MaxFrameRate = 256;
constexpr int MaxPlayers = 256;

void RequireRange(std::string_view what, int value, int max)
{
    // Both ends are allowed: with a `max` of 256, 0 and 256 pass while -1 and 257 throw.
    if (value < 0 || value > max)
        throw std::runtime_error(fmt::format("The replay's {} is {}, but must be from 0 to {}.", what, value, max));
}

} // namespace

Platform::Bytes ReplayFile::ToBytes() const
{
    const Platform::Bytes record = Proto::Encode(Record);
    const std::string json = ByteOrderMark + Proto::ToJson(Record);
    const Platform::ArchiveEntry entries[] = {{RecordEntry, record}, {JsonEntry, Platform::AsBytes(json)}};
    return Platform::WriteZip(entries);
}

void ReplayFile::Save(const Platform::Path& path) const
{
    Platform::WriteFile(path, ToBytes());
}

std::optional<ReplayFile> ReplayFile::Load(const Platform::Path& path)
{
    const Platform::Bytes record = Platform::ExtractFromZip(Platform::ReadFile(path), RecordEntry, MaxRecordSize);
    ReplayFile file;
    // Reading and unpacking stay outside the `try`, so their exceptions reach the caller.
    try {
        Proto::Decode(record, file.Record);
    } catch (const std::runtime_error& error) {
        Platform::Log::Error("Cannot decode the replay {}: {}", path.string(), error.what());
        return std::nullopt;
    }
    return file;
}

void ReplayFile::Validate() const
{
    if (!Record.has_map_data())
        throw std::runtime_error("The replay has no map data.");
    // A rate of 0 passes, since `ReplayInputProxy::GetTargetFrameRate` then takes 16.
    RequireRange("frame rate", Record.map_data().frame_rate(), MaxFrameRate);
    RequireRange("number of players", Record.inputs_size(), MaxPlayers);
    // Events may come in any order or share a frame; only the range of each is checked.
    for (const auto& player : Record.inputs()) {
        for (const auto& event : player.events())
            RequireRange("frame number", event.frame(), MaxFrame);
    }
}

Platform::Path ReplayFolder::NewFileIn(std::string_view subfolder) const
{
    const Platform::UtcTime now = Clock ? Clock->UtcNow() : Platform::SystemClock().UtcNow();
    // Only builds the path; `Save` makes the folder. Year first and seconds last, the names sort
    // by local time.
    return DataDirectory / subfolder / Platform::FormatLocalTime(now, "%Y%m%dT%H%M%S.replay");
}

} // namespace ZEVO::Engine::Simulation
