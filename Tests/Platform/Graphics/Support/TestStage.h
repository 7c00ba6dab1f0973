#pragma once

#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Graphics/Graphics.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {

enum class Backend { Null, Gl };

/// GL without a window or a display.
std::unique_ptr<Platform::GraphicsDevice> CreateOffscreenGlDevice();

/// Writes "pictures/<name>.png" beside the built content, for a person to look at.
void SavePicture(const Platform::Image& image, std::string_view name);

/// A scene that is drawn offscreen, or only goes through the motions.
class TestStage : public TestContent {
public:
    explicit TestStage(Backend backend, int width = 320, int height = 180);

    void RunFrames(int count = 1, double secondsEach = 1.0 / 60);
    Platform::Camera& AddMainCamera(Platform::Vec3 position, Platform::Vec3 lookAt);
    /// Saves and returns what the screen shows.
    Platform::Image SavePicture(std::string_view name);

    Platform::Graphics Graphics;
    Platform::Scene Scene{Clock, Assets};
    /// What went to the device in the last frame, in order.
    std::vector<Platform::DrawCommand> Drawn;
};

/// Matches a colour whose red, green and blue each lie within `tolerance` of the expected one's.
::testing::Matcher<Platform::Color> ColorNear(Platform::Color expected, float tolerance = 0.02f);

} // namespace ZEVO::Testing

namespace ZEVO::Platform {
void PrintTo(const Color& color, std::ostream* stream);
} // namespace ZEVO::Platform
