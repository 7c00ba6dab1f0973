#pragma once

// The program's window, and the system services that it offers the scene.

#include "Platform/Scene/Host.h"

#include <memory>

struct SDL_Cursor;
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
    void SetPointerImage(int width, int height, std::span<const std::uint8_t> rgba, int hotX, int hotY) override;

private:
    SDL_Window* m_window = nullptr;
    SDL_Cursor* m_pointer = nullptr;
};

/// Makes `rgba` the mouse pointer of the program's windows, its hot spot at the pixel (`hotX`, `hotY`) from the
/// top-left, and returns it; the caller frees it with `FreePointer` once another is shown. Returns null, and changes
/// nothing, when there is no window on a display, when the image is empty or its size and pixels disagree, or when the
/// hot spot lies outside it.
SDL_Cursor* ShowPointerImage(int width, int height, std::span<const std::uint8_t> rgba, int hotX = 0, int hotY = 0);
void FreePointer(SDL_Cursor* pointer);

} // namespace ZEVO::Platform
