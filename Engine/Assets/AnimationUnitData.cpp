// The fields of a baked, GPU-animated unit model.

#include "Engine/Assets/AnimationUnitData.h"

#include "Platform/Scene/Assets/Fields.h"

namespace ZEVO::Engine::Assets {

// Pairs each member with a text key. The keys are separate strings, so renaming a member in code
// does not change its key.
void AnimationUnitData::Describe(Platform::Fields& fields)
{
    // Name is not declared in this struct but inherited through DataAsset.
    fields.Add("Name", Name);
    // This and the next two are shared pointers, null until filled, so other holders may keep the
    // same objects alive.
    fields.Add("RawAnimationData", RawAnimationData);
    fields.Add("SourceMesh", SourceMesh);
    fields.Add("Texture", Texture);
    fields.Add("AttachmentNames", AttachmentNames);
    fields.Add("AnimationClipNames", AnimationClipNames);
    fields.Add("AnimationEvents", AnimationEvents);
    fields.Add("UnitCenterPos", UnitCenterPos);
    fields.Add("UnitRadius", UnitRadius);
    fields.Add("AttachmentBindpose", AttachmentBindpose);
    // From here on the members start as zero or false, except ShadowHeight, which starts at 0.015.
    fields.Add("Layer", Layer);
    fields.Add("Transparent", Transparent);
    fields.Add("HideShadow", HideShadow);
    fields.Add("ShadowHeight", ShadowHeight);
    fields.Add("ShadowLightOffset", ShadowLightOffset);
    fields.Add("RenderQueueOffset", RenderQueueOffset);
    fields.Add("UseTeamColor", UseTeamColor);
    fields.Add("Use2BoneWeightsSkinning", Use2BoneWeightsSkinning);
}

} // namespace ZEVO::Engine::Assets
