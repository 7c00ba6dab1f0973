#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"

#include <vector>

namespace ZEVO::Engine::UI {

/// Whether a screen point lies on the frame or on an active frame below it. Children are tried from the last drawn to
/// the first; containers without an image let the point through. `hits` receives the frame that caught it and those
/// above, up to but without `frame`.
bool HitTest(const Frame& frame, Vec2 point, std::vector<const Frame*>* hits = nullptr);

/// The same, for the frame's children only: the frame itself never catches the point.
bool HitTestChildren(const Frame& frame, Vec2 point, std::vector<const Frame*>* hits = nullptr);

} // namespace ZEVO::Engine::UI
