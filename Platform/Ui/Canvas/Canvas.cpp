// Decides a canvas's scale to the screen (`CanvasScaler::ScaleFor`) and the order in which canvases are drawn
// (`VisibleCanvases`).

#include "Platform/Ui/Canvas/Canvas.h"

#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/CanvasWalker.h"
#include "Platform/Ui/Canvas/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace ZEVO::Platform {
namespace {

struct CanvasList : SceneSystem {
    explicit CanvasList(Scene&) {}
    void Update() override { std::erase(Canvases, nullptr); }

    std::vector<Handle<Canvas>> Canvases;
};

} // namespace

std::span<const std::string_view> EnumNames(ScreenMatch)
{
    static constexpr std::string_view Names[] = {"ConstantPixelSize", "MatchWidthOrHeight", "Expand"};
    return Names;
}

float CanvasScaler::ScaleFor(Vec2 screenSize) const
{
    if (Mode == ScreenMatch::ConstantPixelSize)
        return 1;
    const Vec2 ratio = glm::max(screenSize, Vec2(1)) / glm::max(ReferenceResolution, Vec2(1));
    if (Mode == ScreenMatch::Expand)
        return std::min(ratio.x, ratio.y);
    return std::pow(ratio.x, 1 - Match) * std::pow(ratio.y, Match);
}

void CanvasScaler::Describe(Fields& fields)
{
    fields.Add("Mode", Mode);
    fields.Add("ReferenceResolution", ReferenceResolution);
    fields.Add("Match", Match);
}

void Canvas::SetScaler(const CanvasScaler& scaler)
{
    m_scaler = scaler;
    if (Object().IsInScene())
        FitScreen();
}

float Canvas::ScaleFactor() const
{
    return m_scaler.ScaleFor(GetScene().Screen().Size());
}

void Canvas::DrawOverlay(Graphics& graphics)
{
    m_painter.Begin(GetScene().Screen().Size(), &graphics);
    PaintCanvas(*this, m_painter);
    m_painter.Draw(graphics);
}

void Canvas::Describe(Fields& fields)
{
    Overlay::Describe(fields);
    fields.Add("Scaler", m_scaler);
}

void Canvas::OnCreate()
{
    GetScene().System<CanvasList>().Canvases.push_back(this);
    FitScreen();
}

void Canvas::FitScreen()
{
    const Vec2 screen = GetScene().Screen().Size();
    RectTransform& rect = RectOf(*this);
    rect.SetSize(screen / ScaleFactor());
    Object().LocalScale = Vec3(ScaleFactor());
    Object().SetPosition(Vec3(screen * rect.Pivot(), 0));
}

std::vector<Canvas*> VisibleCanvases(Scene& scene)
{
    std::vector<Canvas*> visible;
    for (const Handle<Canvas>& canvas : scene.System<CanvasList>().Canvases) {
        if (canvas && canvas->IsRunning())
            visible.push_back(canvas.Get());
    }
    std::ranges::stable_sort(visible, {}, &Canvas::SortingOrder);
    return visible;
}

void CanvasGroup::Describe(Fields& fields)
{
    fields.Add("Alpha", Alpha);
    fields.Add("Interactable", Interactable);
    fields.Add("BlocksRaycasts", BlocksRaycasts);
}

} // namespace ZEVO::Platform
