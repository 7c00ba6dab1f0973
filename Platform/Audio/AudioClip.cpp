// Decides which sound files decode, refusing cut ones (`DecodeAudio`), and how a clip is encoded.

#include "Platform/Audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace ZEVO::Platform {

namespace {

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

/// A file in memory, for libsndfile.
class MemoryFile {
public:
    explicit MemoryFile(ByteSpan content = {}) : Data(content.begin(), content.end()) {}

    // The sound file keeps `this` as its user data, so the `MemoryFile` must neither move nor be
    // destroyed while the file is open. Both callers declare the memory first, so that the file
    // closes before it.
    SoundFile Open(int mode, SF_INFO& info)
    {
        SF_VIRTUAL_IO io{[](void* self) { return Of(self).Size(); }, Seek, Read, Write,
                         [](void* self) { return Of(self).m_position; }};
        SoundFile file(sf_open_virtual(&io, mode, &info, this), sf_close);
        // There is no handle to ask after a failed open, so the library's general error, read with
        // null, gives the reason.
        if (!file)
            throw std::runtime_error(std::string("Bad sound file: ") + sf_strerror(nullptr));
        return file;
    }

    Bytes Data;

private:
    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    sf_count_t Size() const { return static_cast<sf_count_t>(Data.size()); }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self)
    {
        MemoryFile& file = Of(self);
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.m_position : file.Size();
        // The clamp keeps the position between 0 and the size, which `Read` relies on for a count
        // that is not negative. With 100 bytes and the position at 40, a seek of 80 onwards is cut
        // to 60 and ends at 100.
        return file.m_position = base + std::clamp(offset, -base, file.Size() - base);
    }

    static sf_count_t Read(void* to, sf_count_t count, void* self)
    {
        MemoryFile& file = Of(self);
        count = std::min(count, file.Size() - file.m_position);
        std::copy_n(file.Data.begin() + file.m_position, count, static_cast<std::uint8_t*>(to));
        file.m_position += count;
        return count;
    }

    static sf_count_t Write(const void* from, sf_count_t count, void* self)
    {
        MemoryFile& file = Of(self);
        // Grows the data but never shrinks it, since an encoder may go back to rewrite its header.
        // Of 100 bytes, 4 written at position 98 make 102, while 4 written at position 4 leave
        // 100.
        file.Data.resize(static_cast<std::size_t>(std::max(file.Size(), file.m_position + count)));
        std::copy_n(static_cast<const std::uint8_t*>(from), count, file.Data.begin() + file.m_position);
        file.m_position += count;
        return count;
    }

    sf_count_t m_position = 0;
};

bool IsCutWav(ByteSpan file)
{
    if (!AsText(file).starts_with("RIFF") || file.size() < 8)
        return false;
    // The size is little-endian and normally leaves out the first 8 bytes: a whole file of 1000
    // bytes states 992, and cut to 900 it is refused. The top byte is widened first, because
    // shifting it as an int could reach the sign bit.
    const std::uint32_t stated = file[4] | file[5] << 8 | file[6] << 16 | std::uint32_t{file[7]} << 24;
    // Some writers count the header in, and those that stream leave the size at its maximum.
    return stated != 0xFFFFFFFF && stated > file.size();
}

bool IsCutOgg(ByteSpan file)
{
    constexpr std::size_t HeaderSize = 27, FlagsOffset = 5, LastPageFlag = 4;
    if (!AsText(file).starts_with("OggS"))
        return false;
    // The header's last byte counts the segment sizes that follow it, so both must be present
    // before the page can be measured.
    while (file.size() >= HeaderSize && file.size() >= HeaderSize + file[HeaderSize - 1]) {
        const ByteSpan segments = file.subspan(HeaderSize, file[HeaderSize - 1]);
        // A page is its header, the size table and the segments: sizes 255 and 10 give 27 + 2 +
        // 265 = 294 bytes. The starting value makes the sum a `std::size_t`, so it does not wrap
        // as a byte would.
        const std::size_t pageSize = std::accumulate(segments.begin(), segments.end(), HeaderSize + segments.size());
        if (pageSize > file.size())
            break;
        if (file[FlagsOffset] & LastPageFlag)
            return false;
        file = file.subspan(pageSize);
    }
    // The data ended, or broke off inside a page, before a page marked as the last.
    return true;
}

} // namespace

std::shared_ptr<AudioClip> DecodeAudio(ByteSpan bytes)
{
    MemoryFile memory(bytes);
    SF_INFO info{};
    const SoundFile file = memory.Open(SFM_READ, info);
    auto clip = std::make_shared<AudioClip>();
    clip->Channels = info.channels;
    clip->SampleRate = info.samplerate;

    // As floats, since lossy formats overshoot the range and would wrap round as integers.
    std::vector<float> block(1024 * static_cast<std::size_t>(info.channels));
    // The count is in samples, not frames, and the block's length is a multiple of the channels,
    // as the library requires.
    for (sf_count_t count; (count = sf_read_float(file.get(), block.data(), std::ssize(block))) > 0;) {
        // Full scale does not fit on the positive side: 1.0 gives 32768 and is held at 32767,
        // while -1.0 gives exactly -32768.
        for (const float sample : std::span(block).first(static_cast<std::size_t>(count)))
            clip->Samples.push_back(static_cast<std::int16_t>(std::fmin(std::fmax(sample * 32768, -32768), 32767)));
    }
    // The decoder gives what there is of a cut file. An MP3 file's stated length may be only an estimate.
    const bool isShort = static_cast<double>(clip->FrameCount()) < 0.9 * static_cast<double>(info.frames);
    if (isShort || IsCutWav(bytes) || IsCutOgg(bytes))
        throw std::runtime_error("Bad sound file: its end is missing.");
    return clip;
}

Bytes EncodeAudio(const AudioClip& clip, AudioFormat format)
{
    // Indexed by `AudioFormat`, so the entries must keep that enumeration's order, and a new
    // format needs its entry here.
    constexpr int Formats[] = {SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                               SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III};
    MemoryFile memory;
    SF_INFO info{.samplerate = clip.SampleRate, .channels = clip.Channels, .format = Formats[static_cast<int>(format)]};
    SoundFile file = memory.Open(SFM_WRITE, info);
    if (sf_write_short(file.get(), clip.Samples.data(), std::ssize(clip.Samples)) != std::ssize(clip.Samples))
        throw std::runtime_error(std::string("Cannot encode the sound: ") + sf_strerror(file.get()));
    // Closing lets the library finish the file through `Write`, so it must come before the data is
    // moved out.
    file.reset();
    return std::move(memory.Data);
}

} // namespace ZEVO::Platform
