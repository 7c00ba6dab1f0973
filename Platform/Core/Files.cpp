#include "Platform/Core/Files.h"

#include "Platform/Core/ScopeExit.h"
#include "Platform/Core/Text.h"

#include <fcntl.h>
#include <fmt/core.h>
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

void WriteFile(const Path& path, ByteSpan content, FileAccess access)
{
    std::error_code error;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), error);
    if (error)
        Fail("write", path, error);

    static std::atomic<unsigned> serial;
    const Path draft = path.parent_path() / fmt::format(".{}-{}.draft", getpid(), serial++);
    // The draft becomes the file, so it is made with the file's rights from the start.
    const int descriptor =
        ::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, access == FileAccess::OwnerOnly ? 0600 : 0666);
    std::FILE* const file = descriptor < 0 ? nullptr : ::fdopen(descriptor, "wb");
    if (!file) {
        if (descriptor >= 0)
            ::close(descriptor);
        Fail("write", path);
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

std::vector<Path> ListFiles(const Path& folder, bool recursive)
{
    return recursive ? List<fs::recursive_directory_iterator>(folder, FileExists)
                     : List<fs::directory_iterator>(folder, FileExists);
}

std::vector<Path> ListDirectories(const Path& folder)
{
    return List<fs::directory_iterator>(folder, DirectoryExists);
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
