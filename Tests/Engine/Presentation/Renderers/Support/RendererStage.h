#pragma once

#include "Engine/Presentation/Renderers/Framework/RenderManager.h"
#include "Tests/Platform/Graphics/Support/TestStage.h"

namespace ZEVO::Testing {

/// A stage with a sun, a camera that looks down at the origin, and the sample art.
class RendererStage : public TestStage {
public:
    explicit RendererStage(Backend backend = Backend::Null, int width = 320, int height = 180);

    /// An initialised manager on an object of its own.
    template <typename Manager>
    Manager& Add()
    {
        Manager& manager = Scene.Create("Manager").Add<Manager>();
        manager.Init();
        return manager;
    }

    template <typename Manager>
    Manager& AddLoaded(const std::vector<std::string>& names)
    {
        Manager& manager = Add<Manager>();
        Finish(manager.ASyncLoadUnits(names));
        return manager;
    }

    /// Runs frames until a routine has ended.
    void Finish(Platform::Routine routine);
    /// Replaces the sample art's list of assets; `lists` are members of a JSON object.
    void WriteCollection(const std::string& lists) const;
    /// The instances in each of the last frame's draws with that shader.
    std::vector<int> BatchSizes(std::string_view shaderName) const;

    Platform::Camera& MainCamera;
};

} // namespace ZEVO::Testing
