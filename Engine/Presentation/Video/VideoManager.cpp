// Decides the recording of movies: when frames and sound are taken, where the file goes, and how it is shown and
// shared.

#include "Engine/Presentation/Video/VideoManager.h"

#include "Engine/Presentation/Video/PlainFileName.h"
#include "Platform/Audio/AudioDevice.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Host.h"
#include "Platform/Scene/Scene.h"

#include <fmt/format.h>

#include <cmath>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

namespace {

Path& LastSaved()
{
    static Path file;
    return file;
}

/// The address of a file for the host's opener. The name comes from a script, and an opener takes what follows a "#"
/// or a "?" for no part of the path and decodes "%2f" to a separator, so every byte but the plain ones is escaped.
std::string FileUrl(const Path& file)
{
    const std::string path = std::filesystem::absolute(file).string();
    std::string url = "file://";
    for (const char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::string_view("/-._~").find(c) != std::string_view::npos;
        if (plain)
            url += c;
        else
            url += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return url;
}

} // namespace

const Path& VideoManager::LastSavedFile()
{
    return LastSaved();
}

bool VideoManager::StartRecording(const std::string& prefix)
{
    if (prefix.empty())
        throw std::invalid_argument("StartRecording requires a filename parameter.");
    CheckPlainFileName(prefix);
    CancelRecording();
    if (!LastSaved().empty()) {
        std::error_code ignored;
        std::filesystem::remove(LastSaved(), ignored);
        LastSaved().clear();
    }

    auto* const graphics = GetScene().FindService<Graphics>();
    if (!graphics || !graphics->Screen())
        return false;
    AudioDevice* const device = GetScene().FindService<AudioDevice>();
    const bool hasSound = dynamic_cast<LoopbackAudioDevice*>(device) || dynamic_cast<MixListeners*>(device);
    try {
        std::filesystem::create_directories(Folder);
        m_file = Folder / (prefix + ".mp4");
        const Image screen = graphics->ReadPixels();
        m_writer = std::make_unique<MovieWriter>(
            m_file, MovieWriter::Options{.Width = screen.Width,
                                         .Height = screen.Height,
                                         .FrameRate = FrameRate,
                                         .AudioSampleRate = hasSound ? LoopbackAudioDevice::SampleRate : 0});
    } catch (const std::exception& error) {
        Log::Error("The recording could not start: {}", error.what());
        return false;
    }
    m_startTime = GetScene().RealClock().Seconds();
    m_soundFrames = 0;
    m_loopback = dynamic_cast<LoopbackAudioDevice*>(device);
    if (auto* const mix = dynamic_cast<MixListeners*>(device)) {
        m_heard = std::make_shared<HeardSound>();
        m_mix = mix;
        m_listener = mix->AddListener([heard = m_heard](std::span<const float> block) {
            const std::scoped_lock lock(heard->Mutex);
            heard->Samples.insert(heard->Samples.end(), block.begin(), block.end());
        });
    }
    m_capture = StartRoutine(Capture());
    return true;
}

double VideoManager::Elapsed() const
{
    return GetScene().RealClock().Seconds() - m_startTime;
}

void VideoManager::StopListening()
{
    if (m_mix)
        m_mix->RemoveListener(m_listener);
    m_mix = nullptr;
}

void VideoManager::WriteSound(double seconds, bool end)
{
    const auto due = static_cast<std::int64_t>(seconds * LoopbackAudioDevice::SampleRate);
    if (due <= m_soundFrames)
        return;
    if (m_loopback) {
        m_writer->AddSound(m_loopback->Render(static_cast<int>(due - m_soundFrames)));
        m_soundFrames = due;
        return;
    }
    if (!m_heard)
        return;
    {
        const std::scoped_lock lock(m_heard->Mutex);
        m_heardBlock.insert(m_heardBlock.end(), m_heard->Samples.begin(), m_heard->Samples.end());
        m_heard->Samples.clear();
    }
    // What the mix made ahead of the clock waits for it, and at the end is left out: it was not yet heard.
    const auto ready = std::min<std::int64_t>(due - m_soundFrames, static_cast<std::int64_t>(m_heardBlock.size() / 2));
    m_writer->AddSound(std::span(m_heardBlock).first(static_cast<std::size_t>(2 * ready)));
    m_heardBlock.erase(m_heardBlock.begin(), m_heardBlock.begin() + 2 * ready);
    m_soundFrames += ready;
    // An output that ran dry, or a mixer held up, leaves the movie's end silent rather than short.
    if (end && due > m_soundFrames) {
        m_writer->AddSound(std::vector<float>(static_cast<std::size_t>(2 * (due - m_soundFrames))));
        m_soundFrames = due;
    }
}

Routine VideoManager::Capture()
{
    auto& graphics = GetScene().Service<Graphics>();
    while (m_writer) {
        co_await EndOfFrame();
        if (!m_writer)
            co_return;
        const double elapsed = Elapsed();
        m_lastPicture = graphics.ReadPixels();
        m_writer->AddFrame(m_lastPicture, std::llround(elapsed * FrameRate));
        WriteSound(elapsed, false);
        co_await NextFrame();
    }
}

void VideoManager::CancelRecording()
{
    RoutineSet::Stop(m_capture);
    StopListening();
    m_heard.reset();
    m_heardBlock.clear();
    m_lastPicture = {};
    m_writer.reset();
}

void VideoManager::StopRecording()
{
    if (!m_writer)
        return;
    RoutineSet::Stop(m_capture);
    StopListening();
    try {
        // The last picture stays on screen until now, so the pictures end together with the sound, to one picture.
        const double elapsed = Elapsed();
        if (!m_lastPicture.Rgba.empty())
            m_writer->AddFrame(m_lastPicture, static_cast<std::int64_t>(std::floor(elapsed * FrameRate)));
        WriteSound(elapsed, true);
        m_writer->Finish();
        LastSaved() = m_file;
    } catch (const std::exception& error) {
        Log::Error("The recording could not be saved: {}", error.what());
    }
    m_heard.reset();
    m_heardBlock.clear();
    m_lastPicture = {};
    m_writer.reset();
}

const Path& VideoManager::ExistingRecording() const
{
    if (LastSaved().empty() || !std::filesystem::exists(LastSaved()))
        throw std::runtime_error("No video recording exists.");
    return LastSaved();
}

void VideoManager::ViewRecording()
{
    const Path& movie = ExistingRecording();
    if (auto* const host = GetScene().FindService<Host>())
        host->OpenUrl(FileUrl(movie));
    else
        Log::Info("There is no screen to play the recording {} on.", movie.string());
}

void VideoManager::ShareRecording(const std::string& message)
{
    const Path& movie = ExistingRecording();
    if (ShareSheet)
        ShareSheet(message, movie);
    else
        Log::Info("Share \"{}\" with the recording {}.", message, movie.string());
}

} // namespace ZEVO::Engine::Presentation
