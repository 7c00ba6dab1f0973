#include "Engine/Presentation/Video/VideoManager.h"

#include "Engine/Presentation/Video/PlainFileName.h"
#include "Platform/Audio/AudioDevice.h"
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
    const bool hasSound = dynamic_cast<LoopbackAudioDevice*>(device) || dynamic_cast<AudioMix*>(device);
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
    m_startTime = GetScene().Time().UnscaledNow;
    if (auto* const mix = dynamic_cast<AudioMix*>(device)) {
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

void VideoManager::StopListening()
{
    if (m_mix)
        m_mix->RemoveListener(m_listener);
    m_mix = nullptr;
}

void VideoManager::WriteHeardSound()
{
    if (!m_heard)
        return;
    {
        const std::scoped_lock lock(m_heard->Mutex);
        std::swap(m_heard->Samples, m_heardBlock);
    }
    if (!m_heardBlock.empty())
        m_writer->AddSound(m_heardBlock);
    m_heardBlock.clear();
}

Routine VideoManager::Capture()
{
    auto& graphics = GetScene().Service<Graphics>();
    auto* const loopback = dynamic_cast<LoopbackAudioDevice*>(GetScene().FindService<AudioDevice>());
    std::int64_t soundFrames = 0;
    while (m_writer) {
        co_await EndOfFrame();
        if (!m_writer)
            co_return;
        const double elapsed = GetScene().Time().UnscaledNow - m_startTime;
        m_writer->AddFrame(graphics.ReadPixels(), std::llround(elapsed * FrameRate));
        WriteHeardSound();
        if (loopback) {
            const auto due = static_cast<std::int64_t>(elapsed * LoopbackAudioDevice::SampleRate);
            if (due > soundFrames)
                m_writer->AddSound(loopback->Render(static_cast<int>(due - soundFrames)));
            soundFrames = std::max(soundFrames, due);
        }
        co_await NextFrame();
    }
}

void VideoManager::CancelRecording()
{
    RoutineSet::Stop(m_capture);
    StopListening();
    m_heard.reset();
    m_writer.reset();
}

void VideoManager::StopRecording()
{
    if (!m_writer)
        return;
    RoutineSet::Stop(m_capture);
    StopListening();
    try {
        WriteHeardSound();
        m_heard.reset();
        m_writer->Finish();
        LastSaved() = m_file;
    } catch (const std::exception& error) {
        Log::Error("The recording could not be saved: {}", error.what());
    }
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
