#pragma once

#include "Platform/Core/Clock.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Scene.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

namespace ZEVO::Testing {

/// A clock that stands still and a catalogue over the built content and a scratch folder.
class TestContent {
public:
    TestContent();

    /// Puts a file at an address, in front of the built content.
    void WriteAsset(std::string_view address, std::string_view text) const;
    void WriteAsset(std::string_view address, Platform::ByteSpan bytes) const;

    const Platform::Path& ScratchFolder() const { return m_scratch.Root(); }

    Platform::ManualClock Clock;
    Platform::AssetCatalogue Assets;

private:
    TempDirectory m_scratch;
};

/// Gives a scene what an application would: `Preferences`, here kept in memory, and `Localization`.
void AddBasicServices(Platform::Scene& scene);

/// A scene without graphics or sound.
class TestScene : public TestContent {
public:
    TestScene() { AddBasicServices(Scene); }

    void RunFrames(int count = 1, double secondsEach = 1.0 / 60);

    Platform::Scene Scene{Clock, Assets};
};

} // namespace ZEVO::Testing
