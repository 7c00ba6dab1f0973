#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"

#include <vector>

// The frame functions of level scripts, which templates use too: the tree. Each takes the script's arguments, after the
// side's host where there is no frame among them. A frame passed by pointer may be nil. Indices count from 1.
namespace ZEVO::Engine::UI {

class FrameState;
class ILuaController;

struct NamedFrameType {
    std::string Name;
    std::string Type;
};

/// Returns the multiplier that held before.
float SetUiSizeMultiplier(InGameUi& host, float multiplier);
float AdjustUiSize(const InGameUi& host, float size);

FramePtr CreateFrame(Frame& parent, FrameType type);
/// Reports what went wrong, and returns as much as could be built.
FramePtr CreateFrameFromXml(Frame& parent, const std::string& name);
/// Always throws.
FramePtr CreateMiniMapFrame(Frame&, bool /*hideTerrain*/);
void DestroyFrame(Frame* ui);
bool FrameExists(const Frame* ui);

/// Null for a root.
FramePtr GetParentFrame(const Frame& item);
int GetFrameIndexInParent(const Frame& item);
void SetFrameIndexInParent(Frame& item, int index);
/// Of a scroll frame, those of its content.
int GetChildrenFrameCount(const Frame& parent);
/// These move the frame's ancestors as well.
void MoveFrameToTop(Frame& ui);
void MoveFrameToBottom(Frame& ui);
/// Switches the frame and its ancestors on for as long as the callback runs.
void ActivateUiFrameAndRunCallback(Frame& ui, const Action& callback);

// Instances of templates. The three after the first throw for a frame that is not the root of one.

bool IsUiRootFrame(const Frame& ui);
/// Null when the template has no state.
FrameState* GetFrameState(const Frame& ui);
ILuaController& GetFrameController(const Frame& ui);
FramePtr GetChildFrameById(const Frame& ui, const std::string& id);
/// Nothing for a frame that is not the root of an instance.
std::optional<std::vector<NamedFrameType>> GetChildrenFramesIdAndFrameType(const Frame& ui);
/// Each template with the name of its top element.
std::vector<NamedFrameType> GetXmlFrames(const InGameUi& host);
std::string GetXmlConstant(const InGameUi& host, const std::string& name);

} // namespace ZEVO::Engine::UI
