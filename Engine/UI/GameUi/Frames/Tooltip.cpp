// Decides which tooltip shows (the innermost under the pointer) and its box.

#include "Engine/UI/GameUi/Frames/Tooltip.h"

#include "Engine/UI/GameUi/Frames/FrameWidgets.h"
#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/LayoutGroup.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

// Sources put themselves on the shared tooltip's stack when the pointer enters and leave it when
// disabled. The last one on the stack supplies the text, and `Update` places the box beside it or
// the pointer.
void InGameUITooltip::SetTooltip(InGameUi& host, std::string text)
{
    m_host = host;
    m_text = std::move(text);
}

void InGameUITooltip::OnPointerEnter(const PointerEvent&)
{
    if (m_host && !m_text.empty())
        m_host->Tooltip.Push(*this);
}

void InGameUITooltip::OnDisable()
{
    if (m_host)
        m_host->Tooltip.Remove(*this);
}

UiImage& Tooltip::Background() const
{
    return *m_object->Find("Frame")->Get<UiImage>();
}

LayoutGroup& Tooltip::Box() const
{
    return *m_object->Find("Frame")->Get<LayoutGroup>();
}

Label& Tooltip::Text() const
{
    return *m_object->Find("Frame/Text")->Get<Label>();
}

void Tooltip::Push(InGameUITooltip& source)
{
    m_stack.push_back(source);
    ShowInnermost();
}

void Tooltip::Remove(InGameUITooltip& source)
{
    // The text is chosen again only if the source was listed, and only while the tooltip's object
    // exists.
    if (std::erase(m_stack, Handle(source)) > 0 && m_object)
        ShowInnermost();
}

void Tooltip::ShowInnermost()
{
    // Handles of sources that are gone compare equal to null and must go before `back()` is read.
    std::erase(m_stack, nullptr);
    m_object->SetActive(!m_stack.empty());
    if (!m_stack.empty())
        SetTextMaybeRightToLeft(Text(), m_stack.back()->Text());
}

void Tooltip::Update()
{
    constexpr float CursorSize = 32;
    if (m_stack.empty() || !m_stack.back())
        return;
    // The box must fit the current text before its size is read below.
    Box().Rebuild();
    Scene& scene = m_object->GetScene();
    const Vec2 pointer =
        scene.Input().Touches().empty() ? scene.Input().MousePosition() : scene.Input().Touches()[0].Position;
    // Style 0 aims at a square of 32 below and right of the pointer, other styles at the source's
    // own rectangle. Y runs upwards here.
    const Rect target = Style == 0 ? Rect{pointer.x, pointer.y - CursorSize, CursorSize, CursorSize}
                                   : RectOf(*m_stack.back()).ScreenRect();
    const Vec2 size = RectOf(Box()).ScreenRect().Size(), screen = scene.Screen().Size();
    const Vec2 gap = Vec2(m_object->WorldScale()) * static_cast<float>(Offset);

    Vec2 corner{};
    if (Position == 0) {
        // Right of the target, or left of it when that would pass the screen's edge: with target
        // 1700 to 1800, gap 10, width 200 and screen 1920, 2010 is too far, so x becomes 1490.
        corner.x = target.Max().x + gap.x + size.x <= screen.x ? target.Max().x + gap.x : target.X - gap.x - size.x;
        corner.y = target.Max().y - size.y >= 0 ? target.Max().y - size.y : target.Y;
    } else {
        corner.x = target.X + size.x <= screen.x ? target.X : target.Max().x - size.x;
        // Above the target, or below it when the top has no room.
        corner.y = target.Max().y + gap.y + size.y <= screen.y ? target.Max().y + gap.y : target.Y - gap.y - size.y;
    }
    m_object->SetPosition(Vec3(corner + size / 2.0f, 0));
}

} // namespace ZEVO::Engine::UI
