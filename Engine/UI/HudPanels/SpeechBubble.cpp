// Decides a speech bubble over its unit.

#include "Engine/UI/HudPanels/SpeechBubble.h"

#include "Engine/Common/FloatVectors.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Engine/UI/HudManager/ObjectPools.h"
#include "Engine/UI/UiState/UiFrames.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Widgets/Label.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

// Keeps one pooled bubble over a unit, fed by a report each frame. Construction takes the bubble
// from the pool and hides it. The unit overload of Update copies the frame's data into a
// SpeechReport and passes it to the other overload, which fills in the texts on the first call and
// moves the bubble on each call. Remove shrinks the bubble and gives it back to the pool when the
// animation calls back.
SpeechBubbleFrame::SpeechBubbleFrame(SceneObject& bubble)
    : RootObject(&bubble), MaxWidth(&RectOf(RequireChild(bubble, "Container/MaxWidth"))),
      Message(&RectOf(RequireChild(bubble, "Container/MaxWidth/Message"))),
      Text(&RequireIn<Label>(Message->Object(), "Text")), TitleObject(&RequireChild(Message->Object(), "Title")),
      TitleText(&FirstBelow<Label>(*TitleObject))
{
    MaxWidth->Object().SetActive(true);
    if (SceneObject* spare = bubble.Find("Container/Message"))
        spare->SetActive(false);
}

SpeechBubble::SpeechBubble(PanelHost& host, GameObjectPool& pool, float height)
    : m_host(host), m_pool(pool), m_height(height), m_speechBubble(pool.Allocate())
{
    m_speechBubble.RootObject->SetActive(false);
}

void SpeechBubble::Update(UnitStatusFrame& frame)
{
    SpeechReport report{.Width = frame.SpeechBubbleWidth(), .Offset = {frame.Offset.x, frame.Offset.y, frame.Offset.z}};
    if (frame.TextAttributes) {
        report.Text = frame.TextAttributes->Text;
        report.Title = frame.TextAttributes->Title;
    }
    if (frame.PresentationEntity) {
        const UnitSelectionComponent& selection = frame.Selection();
        report.Center = selection.Center;
        report.Top = selection.Top;
        // Normalised so that the rotation turns the offset without stretching it.
        report.Rotation = glm::normalize(ToQuaternion(frame.UnitRotation().Value));
    }
    Update(report);
}

void SpeechBubble::Update(const SpeechReport& report)
{
    UpdateCounter = m_host.UpdateCounter();
    // Width, text and title are taken only when the bubble opens; later reports just move it.
    if (!m_show) {
        m_show = true;
        m_speechBubble.MaxWidth->SetSize({static_cast<float>(report.Width), 0});
        m_speechBubble.Text->Text = report.Text;
        m_speechBubble.RootObject->SetActive(true);
        const bool titled = !report.Title.empty();
        if (titled)
            m_speechBubble.TitleText->Text = m_host.TranslateTerm(report.Title).value_or(report.Title);
        m_speechBubble.TitleObject->SetActive(titled);
        UiAnimations::ShowSpeechBubble(*m_speechBubble.RootObject);
    }
    // The offset is added after the projection, so it counts in screen units, while the height
    // counts in world units.
    const Vec3 above{report.Center.x, report.Top + m_height, report.Center.z};
    m_speechBubble.RootObject->SetPosition(m_host.WorldToScreenPoint(above) + report.Rotation * report.Offset);
}

void SpeechBubble::Remove()
{
    // A second call stops here, so the bubble is not given back twice.
    if (!m_show)
        return;
    m_show = false;
    SceneObject& bubble = *m_speechBubble.RootObject;
    // The callback captures the pool and the bubble but not this object, so the pool must outlive
    // the animation.
    UiAnimations::HideSpeechBubble(bubble, [&pool = m_pool, &bubble] { pool.Deallocate(bubble); });
}

} // namespace ZEVO::Engine::UI
