#pragma once

#include "Platform/Core/Bytes.h"

#include <filesystem>
#include <optional>
#include <string>

// Whole-file access. Failures throw `std::runtime_error` with the path and the system's reason.
namespace ZEVO::Platform {

using Path = std::filesystem::path;

bool FileExists(const Path& path);
bool DirectoryExists(const Path& path);

Bytes ReadFile(const Path& path);

/// The file's text without a leading byte-order mark.
std::string ReadTextFile(const Path& path);

/// Who may read a file that is written: everyone the system's defaults allow, or its owner alone, for files that hold
/// secrets.
enum class FileAccess { Default, OwnerOnly };

/// Replaces the file in one step, so that a reader or a crash never meets half of it. Makes missing folders. A link in
/// the file's place is replaced, never written through, unless it leads to a device or a pipe (/dev/stdout into a
/// pipe); a device or a pipe there, or at a link's end, is written into, never replaced.
void WriteFile(const Path& path, ByteSpan content, FileAccess access = FileAccess::Default);
void WriteTextFile(const Path& path, std::string_view text, FileAccess access = FileAccess::Default);
/// Whether what stands at the path, or at the end of the link there, is a device or a pipe, which a write goes into
/// rather than replacing it.
bool IsWrittenInPlace(const Path& path);
/// Opens a device or a pipe to be written into as it stands, and gives its descriptor, or -1 with `errno` set. A pipe
/// that nothing reads is refused at once (ENXIO) rather than waited for.
int OpenInPlace(const Path& path) noexcept;
/// Writes all of `content`; false with `errno` set when the system refuses, EPIPE when a pipe's reader has left.
bool WriteAll(int descriptor, ByteSpan content) noexcept;

/// Keeps a copy of a file that does not read, so that nothing of it is lost: as `first`, or the first of "first.2",
/// "first.3" and on that nothing holds, unless one of them holds the same bytes already. Gives where the copy is.
Path KeepDamaged(const Path& file, const Path& first, FileAccess access = FileAccess::Default);

/// While it lives, the file at its path is one that is being written and is not yet what it will be (a write's draft,
/// a file that is renamed once it is whole): should the process end where it stands, `RemoveUnfinishedFiles` takes it
/// away. Up to `Capacity` are held at once; a path past them, or too long, is not held.
class UnfinishedFile {
public:
    static constexpr int Capacity = 16;

    explicit UnfinishedFile(const Path& path);
    ~UnfinishedFile();
    UnfinishedFile(const UnfinishedFile&) = delete;
    UnfinishedFile& operator=(const UnfinishedFile&) = delete;

private:
    int m_slot = -1;
};

/// Removes every file that an `UnfinishedFile` holds. Safe in a signal's handler, which is where it is for: the process
/// ends right after it.
void RemoveUnfinishedFiles() noexcept;

/// The files or folders in `folder`, sorted by path so that results never depend on the file system. A missing folder
/// has none.
std::vector<Path> ListFiles(const Path& folder, bool recursive = false);
std::vector<Path> ListDirectories(const Path& folder);

/// `folder / name` for a name from outside, which may hold slashes. Nothing if the name is empty or absolute, holds a
/// null character, or does not end up below the folder. Judges the text only: links inside the folder are trusted.
std::optional<Path> JoinInside(const Path& folder, std::string_view name);
/// Whether `path` lies inside `folder` once every link on the way is followed, one in the last place included and
/// wherever it points, and every ".." is taken: so that what is written there cannot reach anything outside. A path
/// that does not exist yet counts by where it would be made. False if the folder does not exist.
bool StaysInside(const Path& folder, const Path& path);
/// Whether a name from outside names a file right inside whatever folder it is put in: not empty, not "." or "..",
/// and without folder separators, a drive's colon or control characters.
bool IsPlainFileName(std::string_view name);

} // namespace ZEVO::Platform
