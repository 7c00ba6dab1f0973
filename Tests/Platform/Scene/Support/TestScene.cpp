/*
 * Sets up the content, services and clock steps that scene tests share.
 */
#include "Tests/Platform/Scene/Support/TestScene.h"

#include "Platform/Core/Directories.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Scene/Localization.h"

namespace ZEVO::Testing {

TestContent::TestContent()
{
    Assets.Mount(Platform::ContentDirectory());
    // Mounted last, so that a scratch file wins over a built one at the same address.
    Assets.Mount(m_scratch.Root());
}

void TestContent::WriteAsset(std::string_view address, std::string_view text) const
{
    WriteAsset(address, Platform::AsBytes(text));
}

void TestContent::WriteAsset(std::string_view address, Platform::ByteSpan bytes) const
{
    Platform::WriteFile(m_scratch.Root() / address, bytes);
}

void AddBasicServices(Platform::Scene& scene)
{
    // The inner call comes first, because Localization is built on the Preferences it returns.
    scene.AddService<Platform::Localization>(scene.AddService<Platform::Preferences>());
}

void TestScene::RunFrames(int count, double secondsEach)
{
    for (int i = 0; i < count; ++i) {
        // The clock stands still by itself, so each frame needs its own step first.
        Clock.Advance(secondsEach);
        Scene.RunFrame();
    }
}

} // namespace ZEVO::Testing
