#pragma once

#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/Graphics/Resources/Texture.h"
#include "Platform/Scene/Component.h"

#include <map>

namespace ZEVO::Engine::Presentation {

/// Takes screenshots for level scripts: kept in memory under a key, for the game to collect when the match ends, or
/// written to PNG files. Delays are in scaled game time; a shot is taken after the frame has been drawn.
class SnapshotsCapturer : public Platform::Component {
public:
    /// How many kept screenshots may exist at once, pending ones included. Set when the capturer starts: 4 if the
    /// player's preference "settings_spot_light" is 1, else none.
    int MAX_SCREENSHOTS = 4;
    /// Key -> picture; null while the shot is pending.
    std::map<int, std::shared_ptr<Platform::Texture>> Screenshots;
    /// A shot that falls due while this is active is dropped.
    Platform::Handle<Platform::SceneObject> PauseMenu;
    /// Where screenshot files go. It is made when needed.
    Platform::Path Folder = std::filesystem::temp_directory_path() / "zevo";
    /// How many files this capturer may write, asked for ones included, and how many bytes they may hold together, so
    /// that a level cannot fill the disk. `Folder` keeps no more than that either, across plays: the oldest screenshot
    /// files go to make room for a new one.
    int MaxFiles = 16;
    std::uintmax_t MaxFileBytes = 64 << 20;

    /// Reserves a key for a shot after `delay` seconds, or gives -1 when `MAX_SCREENSHOTS` are held.
    int Record(float delay);
    /// False for an unknown key; else the shot is gone, taken or not.
    bool Delete(int key);
    /// The pictures taken, in key order.
    std::vector<std::shared_ptr<Platform::Texture>> GetSnapshots() const;
    /// Writes `Folder`/"{fileName}_{UTC time}_X{quality}.png" after `delay`, `quality` times the screen's size.
    /// Throws for a name that is not a plain file name, and once `MaxFiles` or `MaxFileBytes` is reached; a file that
    /// would pass `MaxFileBytes` is not written, and the log says so. Earlier screenshot files in `Folder` are removed,
    /// oldest first, until the new one fits in both bounds; other files there are left alone.
    void RecordAndDumpToFile(const std::string& fileName, float delay, int quality);
    /// The shots stay with the capturer: this is for the HUD to call when the game ends.
    void DumpSnapshots() {}

    /// The file name of a shot taken at `utc`: every ":" of the time is a ".", so it is valid everywhere.
    static std::string FileNameOf(const std::string& fileName, Platform::UtcTime utc, int quality);

protected:
    void OnStart() override;

private:
    Platform::Routine CaptureAfter(int key, float delay);
    Platform::Routine DumpAfter(std::string fileName, float delay, int quality);
    /// Removes the oldest screenshot files of `Folder` until one more of `bytes` fits in its bounds.
    void MakeRoomFor(std::uintmax_t bytes) const;

    int m_indexCount = 0;
    int m_filesAskedFor = 0;
    std::uintmax_t m_bytesWritten = 0;
};

} // namespace ZEVO::Engine::Presentation
