#pragma once

#include "Tests/Platform/Graphics/Support/TestStage.h"

namespace ZEVO::Testing {

/// A stage that knows the widgets and has an event system, with a mouse to work it.
class UiStage : public TestStage {
public:
    explicit UiStage(Backend backend = Backend::Null, int width = 400, int height = 300);

    /// Instantiates a template given as JSON.
    Platform::SceneObject& Build(std::string_view json);
    /// A canvas, a pixel to a unit, with these objects below it: JSON, separated by commas.
    Platform::SceneObject& BuildCanvas(std::string_view children);

    // Each runs the frames that its events need.
    void Hover(Platform::Vec2 position);
    void Click(Platform::Vec2 position);
    /// Moves in ten steps, and lets go while still moving.
    void Drag(Platform::Vec2 from, Platform::Vec2 to);
    void Type(Platform::Key key);
    void Type(std::string_view text);

private:
    int m_templateCount = 0;
};

} // namespace ZEVO::Testing
