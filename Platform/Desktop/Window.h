#pragma once

#include "Platform/Scene/Host.h"

#include <memory>

struct SDL_Window;

namespace ZEVO::Platform {

class GlContext;
class Scene;

/// The program's resizable window, with the mouse, keyboard and touch screen.
class Window final : public Host {
public:
    /// Throws `std::runtime_error`, with advice for the user, when there is no display or no OpenGL ES 3.
    Window(const std::string& title, int width, int height);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The context must end before the window does.
    std::unique_ptr<GlContext> CreateGlContext();

    /// Passes on what has happened since the last call: input, size, focus and the wish to quit.
    void Poll(Scene& scene);

    void OpenUrl(const std::string& url) override;

private:
    SDL_Window* m_window = nullptr;
};

} // namespace ZEVO::Platform
