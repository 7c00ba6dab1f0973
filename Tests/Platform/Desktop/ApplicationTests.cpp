#include "Platform/Core/Preferences.h"
#include "Platform/Desktop/Application.h"
#include "Tests/Platform/Graphics/Support/TestStage.h"

#include <SDL.h>

namespace ZEVO::Testing {
namespace {

using namespace Platform;

/// Chooses SDL's video driver, as if on a machine without a display or a sound device.
void UseVideoDriver(const char* name)
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        unsetenv(variable);
    setenv("ALSOFT_DRIVERS", "none", 1);
    setenv("SDL_VIDEODRIVER", name, 1);
}

struct Counter : Component {
    int Ticks = 0;
    bool* Quit = nullptr;

    void OnFixedUpdate() override { ++Ticks; }
    void OnQuit() override { *Quit = true; }
};

TEST(Application, AHeadlessFrameIsOneFixedTickAndPreferencesOutliveTheRun)
{
    TempDirectory data;
    const ApplicationOptions options{.Headless = true, .DataDirectory = data.Root()};
    bool quit = false;
    {
        Application application(options);
        Scene& scene = application.GetScene();
        Counter& counter = scene.Create("Counter").Add<Counter>();
        counter.Quit = &quit;
        application.Run([&] {
            scene.Time().FixedStep = scene.Time().FrameCount % 3 ? 1.0f / 48 : 0.01f;
            return scene.Time().FrameCount == 5000;
        });
        EXPECT_EQ(counter.Ticks, 5000);
        EXPECT_EQ(SDL_WasInit(0), 0u);
        EXPECT_THROW(application.SaveScreenshot(data / "none.png"), std::runtime_error);
        scene.Service<Preferences>().SetInt("PlayMusic", 7);
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(Application(options).GetScene().Service<Preferences>().GetInt("PlayMusic"), 7);
}

TEST(Application, AWindowDrawsFollowsItsSizeAndPassesInputOn)
{
    UseVideoDriver("offscreen");
    // This keeps the GL driver loaded after the window closes; unloaded, its own globals would count as leaks.
    CreateOffscreenGlDevice();
    TempDirectory folder;
    Application application({.Width = 64, .Height = 48});
    Scene& scene = application.GetScene();
    scene.Create("Camera").Add<Camera>().BackgroundColor = {0, 1, 0};

    for (SDL_Event event :
         {SDL_Event{.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_F3}}},
          SDL_Event{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 10, .y = 7}},
          SDL_Event{.tfinger = {.type = SDL_FINGERDOWN, .x = 0.25f, .y = 0.25f}}})
        SDL_PushEvent(&event);
    application.RunFrame();
    EXPECT_TRUE(scene.Input().WasPressed(FunctionKey(3)));
    EXPECT_TRUE(scene.Input().WasPressed(Key::MouseRight));
    EXPECT_EQ(scene.Input().MousePosition(), Vec2(10, 40));
    EXPECT_EQ(scene.Input().Touches().at(0).Position, Vec2(16, 36));

    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 80, 30);
    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&quit);
    application.Run();
    application.SaveScreenshot(folder / "shot.png");
    EXPECT_EQ(DecodeImage(ReadFile(folder / "shot.png")), Image(80, 30, {0, 1, 0}));
}

TEST(Application, SaysSoWhenThereIsNoDisplayOrNoGl)
{
    const auto start = [] { Application application({}); };
    UseVideoDriver("x11");
    EXPECT_THAT(start, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("no display")));
    UseVideoDriver("dummy");
    EXPECT_THAT(start, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("OpenGL ES 3")));
}

} // namespace
} // namespace ZEVO::Testing
