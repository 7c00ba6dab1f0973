#include "Platform/Desktop/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ZEVO::Testing {
namespace {

using namespace Platform;

TEST(Pointer, NothingIsShownWithoutAVisibleWindowOrWithPixelsThatDoNotFillTheImage)
{
    const std::vector<std::uint8_t> square(4 * 4 * 4, 0xff);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        EXPECT_EQ(ShowPointerImage(4, 4, square), nullptr);
    }

    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_EQ(ShowPointerImage(4, 4, square), nullptr);
    EXPECT_EQ(ShowPointerImage(4, 5, square), nullptr);
    EXPECT_EQ(ShowPointerImage(0, 0, {}), nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace ZEVO::Testing
