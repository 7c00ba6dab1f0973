#pragma once

// A speech bubble over a unit.

#include "Engine/UI/HudPanels/PanelHost.h"

namespace ZEVO::Platform {
class Label;
class RectTransform;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::UI {

class GameObjectPool;
class UnitStatusFrame;

/// What a speech bubble shows of its unit in one frame.
struct SpeechReport {
    /// Wraps the text; the bubble grows to fit it up to this width.
    int Width = 0;
    std::string Text;
    /// A term of the language files, or the title itself; empty for none.
    std::string Title;
    /// The unit's selection centre, and the height of its top.
    Vec3 Center{};
    float Top = 0;
    /// Turned with the unit.
    Vec3 Offset{};
    Platform::Quat Rotation = Platform::NoRotation;
};

/// One bubble's parts.
struct SpeechBubbleFrame {
    explicit SpeechBubbleFrame(SceneObject& bubble);

    SceneObject* RootObject;
    Platform::RectTransform* MaxWidth;
    Platform::RectTransform* Message;
    Platform::Label* Text;
    SceneObject* TitleObject;
    Platform::Label* TitleText;
};

/// A text bubble over a unit, from the first frame of its command to the frame after the last, when it shrinks away
/// and goes back to its pool.
class SpeechBubble {
public:
    /// Lifts the bubble above the unit's top, in world units.
    static constexpr float DefaultHeight = 0.2f;

    SpeechBubble(PanelHost& host, GameObjectPool& pool, float height = DefaultHeight);
    SpeechBubble(const SpeechBubble&) = delete;

    void Update(UnitStatusFrame& frame);
    void Update(const SpeechReport& report);
    void Remove();

    int UpdateCounter = 0;
    const SpeechBubbleFrame& Frame() const { return m_speechBubble; }

private:
    PanelHost& m_host;
    GameObjectPool& m_pool;
    float m_height;
    SpeechBubbleFrame m_speechBubble;
    bool m_show = false;
};

} // namespace ZEVO::Engine::UI
