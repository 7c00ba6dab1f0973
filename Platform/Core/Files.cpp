// Decides whether a path or name stays inside its folder (`StaysInside`, `JoinInside`), and reads and writes whole
// files.

#include "Platform/Core/Files.h"

#include "Platform/Core/ScopeExit.h"
#include "Platform/Core/Text.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace ZEVO::Platform {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view verb, const Path& path,
                       std::error_code reason = {errno, std::generic_category()})
{
    throw std::runtime_error(fmt::format("Cannot {} {}: {}", verb, path.string(), reason.message()));
}

template <typename Iterator>
std::vector<Path> List(const Path& folder, bool (*wanted)(const Path&))
{
    std::vector<Path> paths;
    if (!DirectoryExists(folder))
        return paths;
    for (const fs::directory_entry& entry : Iterator(folder)) {
        if (wanted(entry.path()))
            paths.push_back(entry.path());
    }
    std::ranges::sort(paths);
    return paths;
}

} // namespace

bool FileExists(const Path& path)
{
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool DirectoryExists(const Path& path)
{
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

Bytes ReadFile(const Path& path)
{
    std::FILE* const file = std::fopen(path.c_str(), "rbe");
    if (!file)
        Fail("read", path);
    const ScopeExit close([&] { std::fclose(file); });

    Bytes content;
    std::uint8_t block[1 << 16];
    while (const std::size_t count = std::fread(block, 1, sizeof block, file))
        content.insert(content.end(), block, block + count);
    if (std::ferror(file))
        Fail("read", path);
    return content;
}

std::string ReadTextFile(const Path& path)
{
    return std::string(WithoutByteOrderMark(AsText(ReadFile(path))));
}

namespace {

/// A slot is taken, then its path written, then it is marked ready: a handler that runs at any moment reads only a
/// whole path.
struct UnfinishedSlot {
    std::atomic<bool> Taken{false};
    std::atomic<bool> Ready{false};
    char Path[4096] = {};
};

UnfinishedSlot g_unfinished[UnfinishedFile::Capacity];
static_assert(std::atomic<bool>::is_always_lock_free, "a signal's handler reads the slots");

} // namespace

UnfinishedFile::UnfinishedFile(const Path& path)
{
    const std::string& text = path.native();
    if (text.size() >= sizeof UnfinishedSlot::Path)
        return;
    for (int slot = 0; slot < Capacity; ++slot) {
        bool taken = false;
        if (g_unfinished[slot].Taken.compare_exchange_strong(taken, true)) {
            std::copy_n(text.c_str(), text.size() + 1, g_unfinished[slot].Path);
            g_unfinished[slot].Ready = true;
            m_slot = slot;
            return;
        }
    }
}

UnfinishedFile::~UnfinishedFile()
{
    if (m_slot < 0)
        return;
    g_unfinished[m_slot].Ready = false;
    g_unfinished[m_slot].Taken = false;
}

void RemoveUnfinishedFiles() noexcept
{
    for (UnfinishedSlot& slot : g_unfinished) {
        if (slot.Ready)
            ::unlink(slot.Path);
    }
}

// A device or a pipe is written into as it stands: a draft renamed over it would put a plain file in its place. So is
// one that a link leads to, such as /dev/stdout: renamed over, the link would become a plain file, and the stream that
// it names would get nothing. A link to a file, or to nothing, is replaced.
bool IsWrittenInPlace(const Path& path)
{
    std::error_code ignored;
    const fs::file_status status = fs::status(path, ignored);
    return fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

int OpenInPlace(const Path& path) noexcept
{
    // Without a reader, a pipe opened to be written refuses at once; opened as it usually is, it would wait for one.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        return -1;
    // What a link led to when it was looked at may have been changed for a file since, which is never written into.
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || S_ISREG(opened.st_mode) || S_ISDIR(opened.st_mode)) {
        ::close(descriptor);
        errno = EEXIST;
        return -1;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

bool WriteAll(int descriptor, ByteSpan content) noexcept
{
    for (std::size_t done = 0; done < content.size();) {
        const ssize_t count = ::write(descriptor, content.data() + done, content.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count == 0)
            errno = EIO;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

namespace {

bool WriteInPlace(const Path& path, ByteSpan content)
{
    if (!IsWrittenInPlace(path))
        return false;
    const int descriptor = OpenInPlace(path);
    if (descriptor < 0)
        Fail("write", path);
    const ScopeExit close([&] { ::close(descriptor); });
    if (!WriteAll(descriptor, content))
        Fail("write", path);
    return true;
}

} // namespace

void WriteFile(const Path& path, ByteSpan content, FileAccess access)
{
    if (WriteInPlace(path, content))
        return;
    std::error_code error;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), error);
    if (error)
        Fail("write", path, error);

    static std::atomic<unsigned> serial;
    Path draft;
    int descriptor = -1;
    // Held from before it is made: the file is there before `open` returns.
    std::optional<UnfinishedFile> unfinished;
    // The draft becomes the file, so it is made with the file's rights from the start. It is always a new file: one
    // of its name that is there already, a link perhaps, is left alone.
    for (int attempt = 0; descriptor < 0 && attempt < 100; ++attempt) {
        draft = path.parent_path() / fmt::format(".{}-{}.draft", getpid(), serial++);
        unfinished.emplace(draft);
        descriptor = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            access == FileAccess::OwnerOnly ? 0600 : 0666);
        const int reason = errno;
        if (descriptor < 0)
            unfinished.reset();
        if (descriptor < 0 && reason != EEXIST)
            break;
        errno = reason;
    }
    std::FILE* const file = descriptor < 0 ? nullptr : ::fdopen(descriptor, "wb");
    if (!file) {
        const int reason = errno;
        if (descriptor >= 0) {
            ::close(descriptor);
            fs::remove(draft, error);
        }
        Fail("write", path, {reason, std::generic_category()});
    }
    const ScopeExit cleanUp([&] {
        std::fclose(file);
        fs::remove(draft, error);
    });

    const bool written = content.empty() || std::fwrite(content.data(), content.size(), 1, file) == 1;
    if (!written || std::fflush(file) != 0 || fsync(fileno(file)) != 0 || std::rename(draft.c_str(), path.c_str()) != 0)
        Fail("write", path);
}

void WriteTextFile(const Path& path, std::string_view text, FileAccess access)
{
    WriteFile(path, AsBytes(text), access);
}

Path KeepDamaged(const Path& file, const Path& first, FileAccess access)
{
    const Bytes content = ReadFile(file);
    for (int index = 1;; ++index) {
        const Path kept = index == 1 ? first : Path(fmt::format("{}.{}", first.string(), index));
        std::error_code ignored;
        if (!fs::exists(fs::symlink_status(kept, ignored))) {
            WriteFile(kept, content, access);
            return kept;
        }
        if (FileExists(kept) && ReadFile(kept) == content)
            return kept;
    }
}

std::vector<Path> ListFiles(const Path& folder, bool recursive)
{
    return recursive ? List<fs::recursive_directory_iterator>(folder, FileExists)
                     : List<fs::directory_iterator>(folder, FileExists);
}

std::vector<Path> ListDirectories(const Path& folder)
{
    return List<fs::directory_iterator>(folder, DirectoryExists);
}

bool StaysInside(const Path& folder, const Path& path)
{
    std::error_code error;
    const Path root = fs::canonical(folder, error);
    if (error)
        return false;
    Path target = fs::absolute(path, error);
    // A link in the last place leads where it points, even where nothing is yet, so that writing through it would
    // make a file there.
    std::error_code missing;
    for (int hop = 0; !error && fs::is_symlink(fs::symlink_status(target, missing)); ++hop) {
        if (hop == 40)
            return false;
        const Path next = fs::read_symlink(target, error);
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    if (!error)
        target = fs::weakly_canonical(target, error);
    if (error)
        return false;
    return std::mismatch(root.begin(), root.end(), target.begin(), target.end()).first == root.end();
}

bool IsPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && std::ranges::none_of(name, [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
    });
}

std::optional<Path> JoinInside(const Path& folder, std::string_view name)
{
    const Path relative = Path(name).lexically_normal();
    if (relative.empty() || relative.has_root_path() || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    if (*relative.begin() == ".." || *relative.begin() == ".")
        return std::nullopt;
    return folder / relative;
}

} // namespace ZEVO::Platform
