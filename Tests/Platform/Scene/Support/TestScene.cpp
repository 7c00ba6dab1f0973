#include "Tests/Platform/Scene/Support/TestScene.h"

#include "Platform/Core/Directories.h"

namespace ZEVO::Testing {

TestContent::TestContent()
{
    Assets.Mount(Platform::ContentDirectory());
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

void TestScene::RunFrames(int count, double secondsEach)
{
    for (int i = 0; i < count; ++i) {
        Clock.Advance(secondsEach);
        Scene.RunFrame();
    }
}

} // namespace ZEVO::Testing
