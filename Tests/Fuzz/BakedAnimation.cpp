// A unit model's baked animation (the .bytes beside its .asset): clips, events, attachments and the bone texture, read
// as a model renderer reads them, then looked up as playback looks them up.

#include "Engine/Presentation/Renderers/Models/BakedAnimation.h"

#include <stdexcept>

using namespace ZEVO;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Engine::Assets::AnimationUnitData unit;
    unit.RawAnimationData = std::make_shared<Platform::TextAsset>();
    unit.RawAnimationData->Name = "Fuzz.bytes";
    unit.RawAnimationData->Data.assign(data, data + size);
    try {
        const Engine::Presentation::BakedAnimation baked =
            Engine::Presentation::LoadAnimationInfoFromTemplate("Fuzz", unit);
        for (const Engine::Presentation::AnimationClipInfo& clip : baked.Info.Clips)
            baked.Info.GetClipIndex(clip.Id);
        baked.Info.GetClipId("Idle");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
