// Decides what the program is made of, headless or with a window, and the pace of its frames (`Application::RunFrame`,
// `Application::WaitForNextFrame`).

#include "Platform/Desktop/Application.h"

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Directories.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Desktop/Window.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Localization.h"

#include <algorithm>
#include <thread>

namespace ZEVO::Platform {

namespace {

std::unique_ptr<Clock> CreateClock(bool simulated)
{
    // The simulated clock starts at the real date; from then on `WaitForNextFrame` moves it.
    if (simulated)
        return std::make_unique<ManualClock>(SystemClock().UtcNow());
    return std::make_unique<SystemClock>();
}

std::unique_ptr<GraphicsDevice> CreateDevice(Window* window)
{
    return window ? CreateGlDevice(window->CreateGlContext()) : std::make_unique<NullDevice>();
}

} // namespace

// Members are built in the order of their declaration, which this list relies on: the window must
// exist before the device takes its GL context, and the clock and assets before whatever refers to
// them.
Application::Application(const ApplicationOptions& options)
    : m_window(options.Headless ? nullptr : std::make_unique<Window>(options.Title, options.Width, options.Height)),
      m_clock(CreateClock(options.Headless)),
      m_graphics(std::make_unique<Graphics>(CreateDevice(m_window.get()), m_assets)),
      m_audio(options.Headless ? std::make_unique<SilentAudioDevice>(*m_clock) : OpenAudioDevice(*m_clock)),
      m_scene(*m_clock, m_assets)
{
    m_assets.Mount(ContentDirectory());
    AddAudioAssetTypes(m_assets);
    m_scene.Provide(*m_graphics);
    m_scene.Provide(*m_audio);
    // The preferences are added first, as the argument from which the localization service is
    // made.
    m_scene.AddService<Localization>(
        options.DataDirectory.empty()
            ? m_scene.AddService<Preferences>()
            : m_scene.AddService<Preferences>(Path(options.DataDirectory) / "preferences.json"));
    // These sizes last in a headless run; with a window, `Poll` replaces them by the drawable size
    // in pixels.
    m_scene.Screen().Width = options.Width;
    m_scene.Screen().Height = options.Height;
    if (m_window) {
        m_scene.Provide<Host>(*m_window);
        m_window->Poll(m_scene);
    }
}

Application::~Application()
{
    // Runs before any member is destroyed, so components can still use graphics, audio and window.
    m_scene.NotifyQuit();
}

void Application::WaitForNextFrame()
{
    const SceneTime& time = m_scene.Time();
    if (IsHeadless()) {
        // Dividing by the scale makes the scaled step come out as one fixed step: at scale 2, a
        // step of 0.02 advances the clock by 0.01. A scale of 0 counts as 1, so the clock still
        // moves while the scene is stopped. The cast holds because a missing window and a
        // `ManualClock` both follow from `Headless`.
        static_cast<ManualClock&>(*m_clock).Advance(double{time.FixedStep} / (time.Scale > 0 ? time.Scale : 1));
    } else if (TargetFrameRate > 0) {
        const double now = m_clock->Seconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(m_nextFrameTime - now));
        // A frame on time is due one interval after the previous due time, so oversleeping does
        // not add up. A late one counts from now, so lost frames are not made up in a burst. The
        // sleep above returns at once when the due time has passed.
        m_nextFrameTime = std::max(m_nextFrameTime, now) + 1.0 / TargetFrameRate;
    }
}

void Application::RunFrame()
{
    // Waiting comes before polling, so that the frame works with the newest input.
    WaitForNextFrame();
    if (m_window)
        m_window->Poll(m_scene);
    m_scene.RunFrame([this] { m_graphics->RenderFrame(m_scene); });
}

void Application::Run(const std::function<bool()>& isDone)
{
    // A scene that has already asked to quit gets no further frame, whereas `isDone` is first
    // asked after one has run.
    while (!m_scene.IsQuitRequested()) {
        RunFrame();
        if (isDone && isDone())
            break;
    }
}

void Application::SaveScreenshot(const std::string& file)
{
    if (IsHeadless())
        throw std::runtime_error("A headless run draws nothing to take a screenshot of.");
    WriteFile(file, EncodePng(m_graphics->ReadPixels()));
}

} // namespace ZEVO::Platform
