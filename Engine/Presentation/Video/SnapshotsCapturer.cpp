// Decides the screenshots of scripts: how many are kept, their file names and folder, and the limits of files and
// bytes. Kept in memory only while the preference "settings_spot_light" is 1: at most `MAX_SCREENSHOTS` (4) at once,
// else 0, and every `Record` gives -1; none while the pause menu shows; a deleted key frees a place.

#include "Engine/Presentation/Video/SnapshotsCapturer.h"

#include "Engine/Presentation/Video/PlainFileName.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

namespace {

/// Each pixel becomes a square of `factor` by `factor`.
Image Enlarged(const Image& image, int factor)
{
    if (factor <= 1)
        return image;
    Image large(image.Width * factor, image.Height * factor);
    for (int y = 0; y < large.Height; ++y) {
        for (int x = 0; x < large.Width; ++x) {
            const auto from = 4 * (static_cast<std::size_t>(y / factor) * image.Width + x / factor);
            const auto to = 4 * (static_cast<std::size_t>(y) * large.Width + x);
            std::copy_n(image.Rgba.begin() + from, 4, large.Rgba.begin() + to);
        }
    }
    return large;
}

/// A name that `FileNameOf` gives: "{name}_{time}Z_X{quality}.png". Only these are removed to make room, so its whole
/// time must be there: a file of the player's own that merely ends alike stays.
bool IsScreenshotFile(const std::filesystem::directory_entry& entry)
{
    // '0' stands for any digit.
    constexpr std::string_view Form = "_0000-00-00T00.00.00.0000000Z_X0.png";
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.size() < Form.size())
        return false;
    const std::string_view end = std::string_view(name).substr(name.size() - Form.size());
    return end[Form.size() - 5] != '0' && std::ranges::equal(end, Form, [](char c, char form) {
               return form == '0' ? c >= '0' && c <= '9' : c == form;
           });
}

} // namespace

void SnapshotsCapturer::OnStart()
{
    const auto* const preferences = GetScene().FindService<Preferences>();
    MAX_SCREENSHOTS = preferences && preferences->GetInt("settings_spot_light", 0) == 1 ? 4 : 0;
}

int SnapshotsCapturer::Record(float delay)
{
    if (static_cast<int>(Screenshots.size()) >= MAX_SCREENSHOTS)
        return -1;
    const int key = m_indexCount++;
    Screenshots[key] = nullptr;
    StartRoutine(CaptureAfter(key, delay));
    return key;
}

Routine SnapshotsCapturer::CaptureAfter(int key, float delay)
{
    co_await GetScene().WaitSeconds(delay);
    co_await EndOfFrame();
    if (PauseMenu && PauseMenu->IsActiveSelf()) {
        Delete(key);
        co_return;
    }
    const auto shot = Screenshots.find(key);
    if (shot == Screenshots.end())
        co_return;
    if (auto* const graphics = GetScene().FindService<Graphics>()) {
        Image picture = graphics->ReadPixels();
        // Textures hold the bottom row first.
        picture.FlipRows();
        shot->second = std::make_shared<Texture>(std::move(picture));
    }
}

bool SnapshotsCapturer::Delete(int key)
{
    return Screenshots.erase(key) > 0;
}

std::vector<std::shared_ptr<Texture>> SnapshotsCapturer::GetSnapshots() const
{
    std::vector<std::shared_ptr<Texture>> taken;
    for (const auto& [key, picture] : Screenshots) {
        if (picture)
            taken.push_back(picture);
    }
    return taken;
}

std::string SnapshotsCapturer::FileNameOf(const std::string& fileName, UtcTime utc, int quality)
{
    using namespace std::chrono;
    const auto ticks =
        duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(utc.time_since_epoch()) % 10'000'000;
    return fmt::format("{}_{}.{:07}Z_X{}.png", fileName, FormatUtcTime(utc, "%Y-%m-%dT%H.%M.%S"),
                       (ticks.count() + 10'000'000) % 10'000'000, quality);
}

void SnapshotsCapturer::RecordAndDumpToFile(const std::string& fileName, float delay, int quality)
{
    CheckPlainFileName(fileName);
    if (m_filesAskedFor >= MaxFiles)
        throw std::invalid_argument(fmt::format("A level may write no more than {} screenshot files.", MaxFiles));
    if (m_bytesWritten >= MaxFileBytes)
        throw std::invalid_argument(
            fmt::format("A level's screenshot files may hold no more than {} bytes.", MaxFileBytes));
    ++m_filesAskedFor;
    StartRoutine(DumpAfter(fileName, delay, quality));
}

Routine SnapshotsCapturer::DumpAfter(std::string fileName, float delay, int quality)
{
    co_await GetScene().WaitSeconds(delay);
    co_await EndOfFrame();
    auto* const graphics = GetScene().FindService<Graphics>();
    if (!graphics)
        co_return;
    const Path file = Folder / FileNameOf(fileName, GetScene().RealClock().UtcNow(), quality);
    const Bytes png = EncodePng(Enlarged(graphics->ReadPixels(), quality));
    if (m_bytesWritten + png.size() > MaxFileBytes) {
        Log::Error("TakeScreenShot: {} is not written: a level's screenshot files may hold no more than {} bytes.",
                   file.filename().string(), MaxFileBytes);
        m_bytesWritten = MaxFileBytes;
        co_return;
    }
    std::filesystem::create_directories(Folder);
    MakeRoomFor(png.size());
    WriteFile(file, png);
    m_bytesWritten += png.size();
}

void SnapshotsCapturer::MakeRoomFor(std::uintmax_t bytes) const
{
    struct Kept {
        std::filesystem::file_time_type Written;
        Path File;
        std::uintmax_t Bytes;
    };
    std::vector<Kept> kept;
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
        std::error_code gone;
        if (!IsScreenshotFile(entry))
            continue;
        kept.push_back({entry.last_write_time(gone), entry.path(), entry.file_size(gone)});
        total += kept.back().Bytes;
    }
    // Newest first, so the oldest come off the end; names break ties, since they hold the time to a tenth of a
    // microsecond and a file system may keep coarser times.
    std::ranges::sort(kept, [](const Kept& a, const Kept& b) {
        return a.Written != b.Written ? a.Written > b.Written : a.File.filename() > b.File.filename();
    });
    while (!kept.empty() && (static_cast<int>(kept.size()) >= MaxFiles || total + bytes > MaxFileBytes)) {
        std::error_code failed;
        std::filesystem::remove(kept.back().File, failed);
        if (failed)
            Log::Warning("TakeScreenShot: an earlier screenshot {} could not be removed: {}",
                         kept.back().File.filename().string(), failed.message());
        total -= kept.back().Bytes;
        kept.pop_back();
    }
}

} // namespace ZEVO::Engine::Presentation
