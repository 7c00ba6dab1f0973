// Decides how the window's events become the scene's input (`Window::Poll`, `InjectInput`), and whether there is a
// display to show it on.

#include "Platform/Desktop/Window.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/ScopeExit.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Devices/GraphicsDevice.h"
#include "Platform/Scene/Scene.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace ZEVO::Platform {

namespace {

// Reads SDL's last error, so it must be called right after the SDL call that failed, before
// another can overwrite the message.
[[noreturn]] void FailForGl()
{
    throw std::runtime_error(fmt::format(
        "Cannot start OpenGL ES 3 ({}). Install a graphics driver, or run with --headless.", SDL_GetError()));
}

/// Without a display, SDL falls back on drivers whose windows nobody can see. They count only when asked for.
bool HasDisplay()
{
    // The driver's name is null until the video subsystem runs, and a `string_view` cannot be made
    // from null. The constructor therefore checks that SDL has started before it calls this.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver != "offscreen" && driver != "dummy") || SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

// Owns the GL context but only borrows the window, so it must be destroyed before the `Window`
// that created it.
class WindowContext final : public GlContext {
public:
    // Creating the context also makes it current, which the swap interval below needs. If creation
    // fails, the exception leaves the constructor and the destructor does not run, so no null
    // context is deleted.
    explicit WindowContext(SDL_Window* window) : m_window(window), m_context(SDL_GL_CreateContext(window))
    {
        if (!m_context)
            FailForGl();
        // Asks for swaps to wait for the display's refresh. A driver may refuse; the result is not
        // checked, and `Application` paces its frames by the clock as well.
        SDL_GL_SetSwapInterval(1);
    }

    ~WindowContext() override { SDL_GL_DeleteContext(m_context); }

    void MakeCurrent() override { SDL_GL_MakeCurrent(m_window, m_context); }
    bool HasWindow() const override { return true; }
    void SwapBuffers() override { SDL_GL_SwapWindow(m_window); }

private:
    SDL_Window* m_window;
    SDL_GLContext m_context;
};

// Goes from contiguous ranges, which need only arithmetic, to the table for the rest. A key that
// neither covers becomes `Key::None`.
Key ToKey(SDL_Keycode code)
{
    static constexpr std::pair<SDL_Keycode, Key> NamedKeys[] = {{SDLK_CLEAR, Key::Clear},
                                                                {SDLK_PAUSE, Key::Pause},
                                                                {SDLK_KP_0, Key::Keypad0},
                                                                {SDLK_KP_PERIOD, Key::KeypadPeriod},
                                                                {SDLK_KP_DIVIDE, Key::KeypadDivide},
                                                                {SDLK_KP_MULTIPLY, Key::KeypadMultiply},
                                                                {SDLK_KP_MINUS, Key::KeypadMinus},
                                                                {SDLK_KP_PLUS, Key::KeypadPlus},
                                                                {SDLK_KP_ENTER, Key::KeypadEnter},
                                                                {SDLK_KP_EQUALS, Key::KeypadEquals},
                                                                {SDLK_UP, Key::UpArrow},
                                                                {SDLK_DOWN, Key::DownArrow},
                                                                {SDLK_RIGHT, Key::RightArrow},
                                                                {SDLK_LEFT, Key::LeftArrow},
                                                                {SDLK_INSERT, Key::Insert},
                                                                {SDLK_HOME, Key::Home},
                                                                {SDLK_END, Key::End},
                                                                {SDLK_PAGEUP, Key::PageUp},
                                                                {SDLK_PAGEDOWN, Key::PageDown},
                                                                {SDLK_NUMLOCKCLEAR, Key::Numlock},
                                                                {SDLK_CAPSLOCK, Key::CapsLock},
                                                                {SDLK_SCROLLLOCK, Key::ScrollLock},
                                                                {SDLK_RSHIFT, Key::RightShift},
                                                                {SDLK_LSHIFT, Key::LeftShift},
                                                                {SDLK_RCTRL, Key::RightControl},
                                                                {SDLK_LCTRL, Key::LeftControl},
                                                                {SDLK_RALT, Key::RightAlt},
                                                                {SDLK_LALT, Key::LeftAlt},
                                                                {SDLK_RGUI, Key::RightWindows},
                                                                {SDLK_LGUI, Key::LeftWindows},
                                                                {SDLK_MODE, Key::AltGr},
                                                                {SDLK_HELP, Key::Help},
                                                                {SDLK_PRINTSCREEN, Key::Print},
                                                                {SDLK_SYSREQ, Key::SysReq},
                                                                {SDLK_APPLICATION, Key::Menu},
                                                                {SDLK_AC_BACK, Key::Escape}};
    // Up to Delete, SDL's codes are the characters' own, such as 97 for the A key, and `Key` must
    // keep the same numbers for this cast to hold. SDL's codes for keys without a character lie
    // far above this range.
    if (code >= 0 && code <= SDLK_DELETE)
        return static_cast<Key>(code);
    // SDL puts the keypad's 0 after its 9, so 0 is in the table and only 1 to 9 are computed: 5
    // becomes `Keypad0` + 1 + 4.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad0) + 1 + (code - SDLK_KP_1));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return FunctionKey(1 + (code - SDLK_F1));
    // SDL's codes for F13 onwards do not follow on from F12, hence a range of their own.
    if (code >= SDLK_F13 && code <= SDLK_F15)
        return FunctionKey(13 + (code - SDLK_F13));
    for (const auto& [theirs, ours] : NamedKeys) {
        if (theirs == code)
            return ours;
    }
    return Key::None;
}

// SDL counts left, middle, right from 1. Middle and right are therefore named outright, while left
// becomes button 0 and the extra buttons 4 and 5 become 3 and 4.
Key ToMouseButton(int button)
{
    if (button == SDL_BUTTON_RIGHT)
        return Key::MouseRight;
    return button == SDL_BUTTON_MIDDLE ? Key::MouseMiddle : MouseButton(button - 1);
}

/// `pixelsPerPoint` converts the window's own units, which are larger than pixels on dense screens.
void InjectInput(const SDL_Event& event, Vec2 screen, Vec2 pixelsPerPoint, InputState& input)
{
    // The window counts down from its top in points, the scene up from its bottom in pixels. On a
    // screen 1440 pixels high with 2 pixels per point, the point (100, 50) becomes the pixel (200,
    // 1339).
    const auto moveMouse = [&](int x, int y) {
        const Vec2 pixel = Vec2(x, y) * pixelsPerPoint;
        input.InjectMouseMove({pixel.x, screen.y - 1 - pixel.y});
    };
    // Finger positions are fractions of the window from 0 to 1, so they scale directly by the
    // screen and do not need `pixelsPerPoint`.
    const auto touch = [&](TouchPhase phase) {
        input.InjectTouch(static_cast<int>(event.tfinger.fingerId), phase,
                          Vec2(event.tfinger.x, 1 - event.tfinger.y) * screen);
    };
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Uses the key's meaning in the current keyboard layout, not its place on the keyboard. A
        // held key repeats its down event, and the repeats are passed on too.
        return input.InjectKey(ToKey(event.key.keysym.sym), event.type == SDL_KEYDOWN);
    case SDL_TEXTINPUT:
        // Typed text arrives separately from the keys, with layout, shift and composed characters
        // already applied.
        return input.InjectText(event.text.text);
    case SDL_MOUSEMOTION:
        return moveMouse(event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Moves the mouse first, so that the press or release counts at its own position even if
        // no motion event came before it.
        moveMouse(event.button.x, event.button.y);
        return input.InjectKey(ToMouseButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
    case SDL_MOUSEWHEEL:
        // The precise values keep the fractions of a step that touchpads and smooth wheels report.
        return input.InjectScroll({event.wheel.preciseX, event.wheel.preciseY});
    case SDL_FINGERDOWN:
        return touch(TouchPhase::Began);
    case SDL_FINGERMOTION:
        return touch(TouchPhase::Moved);
    case SDL_FINGERUP:
        return touch(TouchPhase::Ended);
    }
}

} // namespace

Window::Window(const std::string& title, int width, int height)
{
    // A finger must not count as a mouse as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front also arrives as a click, instead of being
    // swallowed.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The GL functions that we link come from the ES library, which goes with EGL.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Set up before the first check, so that each exception from here on shuts the subsystem down
    // again. A constructor that throws gets no destructor call to do it.
    ScopeExit undo([] { SDL_QuitSubSystem(SDL_INIT_VIDEO); });
    if (!started || !HasDisplay())
        throw std::runtime_error("There is no display to open a window on. Run on a desktop, or with --headless.");

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The picture is drawn into a texture; the window only shows it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    // With high density allowed, the drawable area may have more pixels than the window has
    // points; `Poll` measures the ratio anew each time.
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window)
        FailForGl();
    // The window exists, so the shutdown is now the destructor's task.
    undo.Dismiss();
}

Window::~Window()
{
    // Undoes the setup in reverse: pointer and window need the video subsystem, which goes last.
    FreePointer(std::exchange(m_pointer, nullptr));
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<GlContext> Window::CreateGlContext()
{
    return std::make_unique<WindowContext>(m_window);
}

void Window::Poll(Scene& scene)
{
    // Lets SDL take in what the system has sent before the sizes are read, so that the events
    // below are converted with up-to-date measures.
    SDL_PumpEvents();
    ScreenInfo& screen = scene.Screen();
    SDL_ShowCursor(screen.ShowCursor ? SDL_ENABLE : SDL_DISABLE);
    glm::ivec2 points{};
    SDL_GetWindowSize(m_window, &points.x, &points.y);
    SDL_GL_GetDrawableSize(m_window, &screen.Width, &screen.Height);
    // The lower bound of 1 keeps a window without extent from dividing by zero. A drawable of 2560
    // by 1440 in a window of 1280 by 720 gives 2 for both axes.
    const Vec2 pixelsPerPoint = screen.Size() / Vec2(glm::max(points, 1));
    // Starts from the default density of a fresh `ScreenInfo`; scaling the stored value would
    // multiply it again at every poll.
    screen.Dpi = ScreenInfo().Dpi * pixelsPerPoint.y;
    // The display that the window is on; one that does not tell its rate keeps the last known.
    if (SDL_DisplayMode mode{};
        SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(m_window)), &mode) == 0 &&
        mode.refresh_rate > 0)
        screen.RefreshRate = mode.refresh_rate;
    // Asked at each poll, so a touch screen connected later is noticed.
    screen.TouchCapable = SDL_GetNumTouchDevices() > 0;

    for (SDL_Event event; SDL_PollEvent(&event);) {
        // For other kinds of event this is 0, which equals none of the window changes tested
        // below. Window changes without a branch of their own reach `InjectInput`, which ignores
        // them.
        const int change = event.type == SDL_WINDOWEVENT ? event.window.event : 0;
        if (event.type == SDL_QUIT)
            scene.RequestQuit();
        else if (event.type == SDL_APP_LOWMEMORY)
            scene.NotifyLowMemory();
        else if (change == SDL_WINDOWEVENT_FOCUS_GAINED || change == SDL_WINDOWEVENT_FOCUS_LOST)
            scene.SetFocus(change == SDL_WINDOWEVENT_FOCUS_GAINED);
        // A minimised window is the desktop's way of sending the program to the background.
        else if (change == SDL_WINDOWEVENT_MINIMIZED || change == SDL_WINDOWEVENT_RESTORED)
            scene.SetApplicationPaused(change == SDL_WINDOWEVENT_MINIMIZED);
        else
            InjectInput(event, screen.Size(), pixelsPerPoint, scene.Input());
    }
}

// Failure shows only in the log; the caller learns nothing of it. The warning leaves out password,
// query and fragment.
void Window::OpenUrl(const std::string& url)
{
    // The system's opener would take it for an option.
    if (url.starts_with('-') || SDL_OpenURL(url.c_str()) != 0)
        Log::Warning("Cannot open {}.", AddressForTheLog(url));
}

// An empty `rgba` brings back the system's default pointer. An image that cannot be shown leaves
// the present pointer as it is.
void Window::SetPointerImage(int width, int height, std::span<const std::uint8_t> rgba, int hotX, int hotY)
{
    // Empty pixels fail the size check in there and also give null, so the next test must tell the
    // request for the default from a failure.
    SDL_Cursor* shown = ShowPointerImage(width, height, rgba, hotX, hotY);
    if (!shown && !rgba.empty())
        return;
    if (!shown)
        SDL_SetCursor(SDL_GetDefaultCursor());
    // The old pointer is freed only now that another one is in use.
    FreePointer(std::exchange(m_pointer, shown));
}

// The caller owns the returned pointer and must release it with `FreePointer`. Null means that the
// pointer on the screen was not changed.
SDL_Cursor* ShowPointerImage(int width, int height, std::span<const std::uint8_t> rgba, int hotX, int hotY)
{
    // A pointer too large for any screen, or pixels that do not fill the rows, would be read past their end.
    constexpr int MaxSide = 256;
    // Four bytes for each pixel, with no padding between rows: 32 by 32 takes exactly 4096. The
    // hot spot must lie inside the image.
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 || hotX < 0 || hotY < 0 ||
        hotX >= width || hotY >= height)
        return nullptr;
    // A window nobody can see has no pointer to change, even when its driver was asked for.
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    // The driver is null as long as no video subsystem runs, so a call without any window ends
    // here.
    if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")
        return nullptr;
    // SDL only reads the pixels while it makes the cursor.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    SDL_Cursor* pointer = SDL_CreateColorCursor(surface, hotX, hotY);
    // The cursor has its own copy by now, so neither the surface nor the caller's pixels need to
    // outlive this call.
    SDL_FreeSurface(surface);
    if (pointer)
        SDL_SetCursor(pointer);
    return pointer;
}

// Accepts null, which is what a window holds until an image of its own has been set.
void FreePointer(SDL_Cursor* pointer)
{
    if (pointer)
        SDL_FreeCursor(pointer);
}

} // namespace ZEVO::Platform
