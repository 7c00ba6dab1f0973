#pragma once

// The baked animation of a model as read from its file (BakedAnimation.cpp): clips, events, attachments and the bone
// texture.

#include "Engine/Assets/AnimationUnitData.h"
#include "Engine/Presentation/Renderers/Framework/RenderTypes.h"
#include "Platform/Core/OrderedMap.h"

#include <map>

namespace ZEVO::Engine::Presentation {

enum class AnimEventType { Trigger, Toggle };

struct AnimationEvent {
    std::string EventName;
    AnimEventType EventType = AnimEventType::Trigger;
    int TriggerFrame = 0;
    /// Counts through all of the model's events.
    int Index = 0;
};

struct AnimationClipInfo {
    std::string AnimationName;
    /// The standard id of that name.
    int Id = -1;
    /// Where it begins among the frames of the bone texture.
    int StartFrame = 0;
    int TotalFrame = 0;
    /// As baked. Playback does not use it.
    int Fps = 0;
    bool IsLoop = false;
    std::vector<AnimationEvent> EventList;
    /// By attachment id, then by frame. Sparse, so that attachments that skip the clip take no memory.
    std::map<int, std::vector<Mat4>> AttachmentMatrixList;
};

/// The clips, events and attachment points of one model. A static model has none.
struct AnimationInfo {
    std::string TemplateName;
    /// Those with standard names, in file order. A place in this list is a "clip index".
    std::vector<AnimationClipInfo> Clips;
    /// By event index.
    NameList EventNames;
    Platform::OrderedMap<std::string, int> AttachmentNameDict;
    std::vector<Vec3> AttachmentBindingPos;

    // Both give -1 for a clip that the model lacks.
    int GetClipId(std::string_view name) const;
    int GetClipIndex(int clipId) const;
};

/// The bone matrices of every frame. docs/renderers.md has the layout.
struct AnimationTexture {
    /// Null for a static model.
    std::shared_ptr<Platform::Texture> BoneTexture;
    int BlockWidth = 0, BlockHeight = 0;

    /// Sets the inputs of the skinning shaders.
    void SendTo(Platform::PropertyBlock& properties) const;
};

struct BakedAnimation {
    AnimationInfo Info;
    AnimationTexture Texture;
};

/// Reads a model's baked data. Bad data throws `std::runtime_error`, with the cause nested in it.
BakedAnimation LoadAnimationInfoFromTemplate(const std::string& templateName, const Assets::AnimationUnitData& unit);

} // namespace ZEVO::Engine::Presentation
