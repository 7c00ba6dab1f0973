#pragma once

#include "Engine/UI/GameUi/Frames/FrameSettings.h"

// The widgets on a frame's scene object, which must exist.
namespace ZEVO::Engine::UI {

/// Wires a new object's widgets to the frame.
void SetUpWidgets(Frame& frame);
/// Copies the looks onto them. Values that are handed over once are taken out of `look`.
void SynchronizeWidgets(Frame& frame, FrameLook& look);

/// Sets a label's text for the direction of the player's language. One aligned middle-left or middle-right moves to
/// the side on which that language starts.
void SetTextMaybeRightToLeft(Platform::Label& label, std::string content);
/// "start", "end", "top", "bottom", "top-start", "top-end", "bottom-start" or "bottom-end"; others change nothing.
void SetTextAlignment(Platform::Label& label, std::string_view keyword, bool rightToLeft);

} // namespace ZEVO::Engine::UI
