#pragma once

// The developer's frame inspector, which shows the frames under the pointer.

#include "Engine/UI/GameUi/Frames/Forward.h"

#include <vector>

namespace ZEVO::Engine::UI {

std::string FormatDebugInfo(const Frame& frame);

/// Aids for the authors of one host's interface. Set `InGameUi::ForceLayout` after changing a switch of the layout.
class FrameInspector {
public:
    /// Tints the rectangles of all texts.
    bool HighlightText = false;
    /// Puts a long text in place of every text.
    bool LongTextTest = false;
    /// Tints the frames that the element with this path has built or changed.
    std::string FrameToHighlight;

    void SetUp(SceneObject& debugUi, bool presentation);
    /// While the developer's switch for it is on, lists the frames under the pointer in a panel.
    void Update(InGameUi& host);

    void UpdateTextHighlight(SceneObject& text) const;
    /// `highlight` is the frame's own, which is made, moved or destroyed as needed.
    void UpdateFrameHighlight(Frame& frame, Handle<SceneObject>& highlight) const;

private:
    Handle<SceneObject> m_debugUi, m_panel;
    Handle<Platform::Label> m_text;
    float m_cooldown = 0;
};

} // namespace ZEVO::Engine::UI
