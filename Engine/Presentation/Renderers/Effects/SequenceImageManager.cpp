// Loads flip-book materials and hands each frame's instances to the batcher; SequenceImageAnimator.cpp picks the
// frames.

#include "Engine/Presentation/Renderers/Effects/SequenceImageManager.h"

#include "Engine/Common/DebugFlag.h"
#include "Engine/Presentation/Renderers/Framework/Loading.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

SequenceImageInstance SequenceImageInstance::Of(const SequenceImageAnimator& animator, const Mat4& matrix)
{
    // The frame index becomes a float because the batcher's `Send` takes float and vector members
    // only.
    return {matrix, animator.TintColor.ToVector(), static_cast<float>(animator.CurrentFrameIndex)};
}

// Sends only what is special to a flip book. The world matrices are gathered by `Package::Draw`,
// so they need no line here.
void SequenceImageInstance::SendAnimation(InstanceBatcher<SequenceImageInstance>::Package& package)
{
    package.Send("_FrameIndex", &SequenceImageInstance::FrameIndex);
}

Routine SequenceImageManager::ASyncLoadUnits(Assets::NameMap namePathMapping)
{
    OrderedMap<std::string, MaterialPtr> materials;
    // The map is a local of the coroutine and lives across the wait, so the loop below sees the
    // results once loading has ended.
    co_await LoadInto(GetScene(), namePathMapping, materials);
    for (const auto& [name, material] : materials) {
        // A failed load is passed over, so one bad material does not keep the others from being
        // registered.
        if (!material)
            continue;
        Common::EngineUtil::LogTiming("Load sequence image {}", name);
        AddDataCache(name, *material);
    }
}

} // namespace ZEVO::Engine::Presentation
