// Decides what the developer's frame inspector shows of the frames under the pointer.

#include "Engine/UI/GameUi/Frames/FrameInspector.h"

#include "Engine/Common/DebugToggle.h"
#include "Engine/UI/GameUi/Frames/HitTest.h"
#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Widgets/Label.h"

#include <fmt/core.h>

namespace ZEVO::Engine::UI {
namespace {

using namespace Platform;

constexpr float RefreshSeconds = 0.125f;

// Roots are tried in the host's order until one reports a hit; those after it add nothing to the
// list.
std::string DescribeFramesAt(const InGameUi& host, Vec2 point)
{
    std::vector<const Frame*> hits;
    for (const FramePtr& root : host.Roots()) {
        if (HitTestChildren(*root, point, &hits))
            break;
    }
    std::string text;
    for (const Frame* frame : hits)
        text += FormatDebugInfo(*frame);
    return text;
}

SceneObject& AddTint(SceneObject& parent, std::string name, Color tint)
{
    UiImage& image = parent.CreateChild(std::move(name)).Add<UiImage>();
    image.Tint = tint;
    // The tint must not catch the pointer in place of what it covers.
    image.RaycastTarget = false;
    return image.Object();
}

} // namespace

std::string FormatDebugInfo(const Frame& frame)
{
    std::string text = fmt::format("{}: {}\n", ToString(frame.Type()), frame.Name);
    if (!frame.XmlId.empty())
        text += fmt::format("  Id: {}\n", frame.XmlId);
    text += fmt::format("  size: ({:.2f}, {:.2f})\n", frame.RectSize().x, frame.RectSize().y);
    // A frame may not have its scene object yet, and then it shows no image lines.
    if (const UiImage* image = frame.Object() ? frame.Object()->Get<UiImage>() : nullptr) {
        if (image->Sprite)
            text += fmt::format("  BackgroundImage: {}\n", image->Sprite->Name);
        const auto [r, g, b, a] = image->Tint;
        text += fmt::format("  BackgroundImageColor: RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})\n", r, g, b, a);
    }
    return text;
}

// Must run before Update, which uses the panel and the label without checking them.
void FrameInspector::SetUp(SceneObject& debugUi, bool presentation)
{
    m_debugUi = debugUi;
    m_panel = debugUi.Find("InGameUIDebugInfo");
    m_text = Handle(m_panel->Find(presentation ? "PresentationInfo" : "SimulationInfo"))->Get<Label>();
}

void FrameInspector::Update(InGameUi& host)
{
    const DebugToggle* toggles = host.GetScene().FindService<DebugToggle>();
    m_panel->SetActive(toggles && toggles->Current().CustomUiInspector);
    // The cooldown runs only while the panel is shown. With steps of 0.05 seconds, 0.125 falls to
    // 0.075, 0.025 and then below zero, so every third update refreshes the text.
    if (!m_panel->IsActiveSelf() || (m_cooldown -= host.GetScene().Time().Delta) > 0)
        return;
    m_cooldown = RefreshSeconds;
    const InputState& input = host.GetScene().Input();
    std::string text = DescribeFramesAt(host, input.MousePosition());
    // The first touch is consulted only when the mouse position finds no frame.
    if (text.empty() && !input.Touches().empty())
        text = DescribeFramesAt(host, input.Touches()[0].Position);
    m_text->Text = text.empty() ? "No custom UI frame under pointer." : text;
}

void FrameInspector::UpdateTextHighlight(SceneObject& text) const
{
    // The tint is made on first need and afterwards only switched on and off, so a text never
    // collects several.
    if (SceneObject* highlight = text.Find("highlight"))
        highlight->SetActive(HighlightText);
    else if (HighlightText)
        RectOf(AddTint(text, "highlight", {1, 0, 0, 0.5f})).Stretch();
}

void FrameInspector::UpdateFrameHighlight(Frame& frame, Handle<SceneObject>& highlight) const
{
    // The test for an empty path comes first, since a frame without a path would otherwise match
    // it.
    if (FrameToHighlight.empty() || (FrameToHighlight != frame.XmlPath && FrameToHighlight != frame.IncludeXmlPath)) {
        if (highlight)
            std::exchange(highlight, nullptr)->DestroyNow();
        return;
    }
    // The tint belongs to the debug interface and not to the frame, so it does not follow the
    // frame by itself and is placed again after each layout of it.
    if (!highlight)
        highlight = AddTint(*m_debugUi, frame.Host().Object().Name, {0, 0, 1, 0.5f});
    // The frame's place is known only once its ancestors are laid out too.
    frame.Host().AfterLayoutUpdate([highlight, target = frame.shared_from_this()] {
        // The callback keeps the frame alive but not its scene object or the tint, so both are
        // checked again when it runs.
        if (highlight && target->Object()) {
            // With the same pivot, the same size and position cover the same rectangle.
            RectOf(*highlight).SetPivot(RectOf(*target->Object()).Pivot());
            RectOf(*highlight).SetSizeDelta(target->LastSize());
            highlight->SetPosition(target->Position());
        }
    });
}

} // namespace ZEVO::Engine::UI
