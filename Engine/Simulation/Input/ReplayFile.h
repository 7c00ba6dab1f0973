#pragma once

#include "Engine/Proto/multiplayer.pb.h"
#include "Engine/Simulation/Input/Messages.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"

namespace ZEVO::Engine::Simulation {

/// A recorded game as it travels: a zip archive with the record in binary form and, for people, as JSON. It only reads
/// and writes the format. Whether a game's replay is saved when it ends is decided by its input source:
/// `LocalInputProxy::Finish` for a single-player game; a match's is saved on a desync, on the developer's key, or by
/// `--play-online` (Game/Program/OnlinePlay.cpp).
struct ReplayFile {
    ReplayRecord Record;

    Platform::Bytes ToBytes() const;
    /// Replaces the file, and makes missing folders.
    void Save(const Platform::Path& path) const;

    /// A record that does not decode is logged and gives nothing. Throws `std::runtime_error` with the reason if the
    /// file cannot be read as an archive. The record is read from every entry named "record.bytes" in turn, so an
    /// archive without one gives an empty record; a game checks it with `Validate` before it plays it.
    static std::optional<ReplayFile> Load(const Platform::Path& path);

    /// Throws `std::runtime_error` unless the record has map data, and frames, a rate and players that a game can have.
    void Validate() const;
};

/// Where a game saves its replays, each named after the local time.
struct ReplayFolder {
    /// The persistent data folder.
    Platform::Path DataDirectory;
    /// Null for the system's.
    const Platform::Clock* Clock = nullptr;

    Platform::Path NewFileIn(std::string_view subfolder) const;
};

} // namespace ZEVO::Engine::Simulation
