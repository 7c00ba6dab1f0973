#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Engine/UI/GameUi/Xml/XmlElement.h"

namespace ZEVO::Engine::UI {

/// Applies one attribute to a frame or, for "bind:name", makes it follow an expression over the state of `stateRoot`.
/// Throws for a name that the frame's kind does not have.
void ApplyAttribute(Frame& ui, const XmlAttribute& attribute, Frame& stateRoot);

} // namespace ZEVO::Engine::UI
