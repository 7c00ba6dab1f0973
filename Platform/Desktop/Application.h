#pragma once

// The program's clock, assets, graphics, audio, scene and window, and the loop that runs their frames.

#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Platform {

class AudioDevice;
class Graphics;
class Window;

struct ApplicationOptions {
    /// No window, GL or sound device, and a simulated clock that runs as fast as the frames do.
    bool Headless = false;
    std::string Title = "ZEVO";
    int Width = 1280;
    int Height = 720;
    /// Holds "preferences.json". When empty, nothing is stored.
    std::string DataDirectory;
};

/// A running program: the built content, a scene, and what the scene draws on and plays through. The scene is provided
/// with `Graphics`, `AudioDevice`, `Preferences`, `Localization` and, with a window, `Host`.
class Application {
public:
    /// Throws `std::runtime_error` when a window is wanted and cannot be had.
    explicit Application(const ApplicationOptions& options);
    /// Tells the scene's components that the program quits.
    ~Application();

    AssetCatalogue& Assets() { return m_assets; }
    Scene& GetScene() { return m_scene; }
    Graphics& GetGraphics() { return *m_graphics; }
    bool IsHeadless() const { return !m_window; }

    /// With a window, frames are held back to this rate; 0 leaves only the display's own limit.
    int TargetFrameRate = 60;

    /// Runs one frame. A headless frame lasts exactly one fixed step.
    void RunFrame();
    /// Runs frames until the scene asks to quit or `isDone`, which is asked after each, says so.
    void Run(const std::function<bool()>& isDone = {});

    /// Writes the last frame as a PNG file. Throws when that fails, or when nothing is drawn.
    void SaveScreenshot(const std::string& file);

private:
    void WaitForNextFrame();

    // In order of dependence: the scene ends first and the window last.
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Clock> m_clock;
    AssetCatalogue m_assets;
    std::unique_ptr<Graphics> m_graphics;
    std::unique_ptr<AudioDevice> m_audio;
    Scene m_scene;
    double m_nextFrameTime = 0;
};

} // namespace ZEVO::Platform
