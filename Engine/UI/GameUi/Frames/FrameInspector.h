#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"

#include <vector>

namespace ZEVO::Engine::UI {

/// Whether a screen point lies on the frame or on an active frame below it. Containers without an image let it through.
/// `hits` receives the frame that caught it and those above, up to but without `frame`.
bool HitTest(const Frame& frame, Vec2 point, std::vector<const Frame*>* hits = nullptr);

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
