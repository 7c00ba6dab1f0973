// Writes and reads zip archives, refusing an entry that would unpack to more than its limit (`ExtractFromZip`).

#include "Platform/Net/Archive.h"

#include <fmt/core.h>
#include <zip.h>

#include <ctime>
#include <memory>
#include <stdexcept>

namespace ZEVO::Platform {
namespace {

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using EntryReader = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

constexpr std::size_t ChunkSize = 16 * 1024;

[[noreturn]] void Fail(std::string_view reason)
{
    throw std::runtime_error(fmt::format("Zip archive error: {}.", reason));
}

Source BufferSource(ByteSpan bytes)
{
    Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
    if (!source)
        throw std::bad_alloc();
    return source;
}

Archive Open(const Source& source, int flags)
{
    zip_error_t error;
    zip_error_init(&error);
    Archive archive(zip_open_from_source(source.get(), flags, &error), zip_discard);
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!archive)
        Fail(reason);
    zip_source_keep(source.get()); // The archive has taken over the caller's reference.
    return archive;
}

/// A fixed date. Zip files hold local time, so the date is given in local time too.
std::time_t EntryTime()
{
    std::tm date{};
    date.tm_year = 100;
    date.tm_mday = 1;
    date.tm_isdst = -1;
    return std::mktime(&date);
}

void AddEntry(zip_t* archive, const ArchiveEntry& entry)
{
    Source content = BufferSource(entry.Content);
    const zip_int64_t index = zip_file_add(archive, entry.Name.c_str(), content.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        Fail(zip_strerror(archive));
    static_cast<void>(content.release());
    // The library's default level is the slowest, for hardly any gain.
    constexpr zip_uint32_t Level = 6;
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, Level);
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), EntryTime(), 0);
}

/// Appends what `read` gives until it ends; false if it fails.
template <typename Read>
bool Drain(Bytes& content, std::size_t maxSize, Read read)
{
    std::uint8_t chunk[ChunkSize];
    zip_int64_t count = 0;
    while ((count = read(chunk)) > 0) {
        if (static_cast<std::size_t>(count) > maxSize - content.size())
            Fail(fmt::format("the content is larger than {} bytes", maxSize));
        content.insert(content.end(), chunk, chunk + count);
    }
    return count == 0;
}

} // namespace

Bytes WriteZip(std::span<const ArchiveEntry> entries)
{
    const Source target = BufferSource({});
    Archive archive = Open(target, ZIP_TRUNCATE);
    for (const ArchiveEntry& entry : entries)
        AddEntry(archive.get(), entry);
    if (zip_close(archive.get()) != 0)
        Fail(zip_strerror(archive.get()));
    static_cast<void>(archive.release());

    Bytes bytes;
    const auto read = [&](void* chunk) { return zip_source_read(target.get(), chunk, ChunkSize); };
    if (zip_source_open(target.get()) != 0 || !Drain(bytes, bytes.max_size(), read))
        Fail(zip_error_strerror(zip_source_error(target.get())));
    return bytes;
}

Bytes ExtractFromZip(ByteSpan archiveBytes, std::string_view name, std::size_t maxSize)
{
    // The library would take no bytes for an archive without entries.
    if (archiveBytes.empty())
        Fail("the file is empty");
    const Source source = BufferSource(archiveBytes);
    const Archive archive = Open(source, ZIP_RDONLY);

    Bytes content;
    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive.get(), 0));
    for (zip_uint64_t index = 0; index < count; ++index) {
        const char* entryName = zip_get_name(archive.get(), index, 0);
        if (!entryName || entryName != name)
            continue;
        const EntryReader entry(zip_fopen_index(archive.get(), index, 0), zip_fclose);
        if (!entry)
            Fail(zip_strerror(archive.get()));
        if (!Drain(content, maxSize, [&](void* chunk) { return zip_fread(entry.get(), chunk, ChunkSize); }))
            Fail(zip_file_strerror(entry.get()));
    }
    return content;
}

} // namespace ZEVO::Platform
