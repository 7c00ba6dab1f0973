// Decides where a canvas's mesh breaks into draws (`UiPainter::BatchFor`: a picture, a blend or a mask changes) and how
// masks cut (`UiPainter::PushMask`, `UiPainter::PushHole`).

#include "Platform/Ui/Drawing/UiPainter.h"

#include "Platform/Graphics/Graphics.h"

#include <algorithm>

namespace ZEVO::Platform {
namespace {

/// What a vertex's second channel starts with; the shader has the same numbers.
constexpr float PlainColor = 0, Picture = 1, DistanceField = 2;

bool Overlap(const Rect& a, const Rect& b)
{
    return a.X < b.Max().x && b.X < a.Max().x && a.Y < b.Max().y && b.Y < a.Max().y;
}

Rect Intersection(const Rect& a, const Rect& b)
{
    // Boxes that lie apart get a size of 0: for 0 to 10 and 20 to 30, 10 - 20 is raised to 0.
    const Vec2 min = glm::max(a.Min(), b.Min()), size = glm::max(glm::min(a.Max(), b.Max()) - min, Vec2(0));
    return {min.x, min.y, size.x, size.y};
}

} // namespace

void SetBlend(PropertyBlock& properties, UiBlend blend)
{
    using enum BlendFactor;
    // Multiply keeps what is beneath in proportion to the missing alpha: a premultiplied 0.25 with
    // alpha 0.5 over 0.8 gives 0.25 * 0.8 + 0.8 * 0.5 = 0.6.
    properties.SetBlend(blend == UiBlend::Multiply ? DstColor : One, blend == UiBlend::Additive ? One
                                                                     : blend == UiBlend::Screen ? OneMinusSrcColor
                                                                                                : OneMinusSrcAlpha);
}

Corners CornersOf(const Rect& rect)
{
    return {rect.Min(), Vec2(rect.X, rect.Max().y), rect.Max(), Vec2(rect.Max().x, rect.Y)};
}

// The placement and alpha of the last frame stay in force until `SetPlacement` is called.
void UiPainter::Begin(Vec2 screenSize, Graphics* graphics)
{
    m_graphics = graphics;
    m_keptVertices = 0;
    m_mesh->Clear();
    m_batches.clear();
    m_cuts.clear();
    m_operation = StencilOp::Keep;
    m_batchIsOpen = false;
    m_visible = {0, 0, screenSize.x, screenSize.y};
}

void UiPainter::SetPlacement(const Placement& placement, float alpha)
{
    m_placement = placement;
    m_alpha = alpha;
}

void UiPainter::Quad(const Corners& corners, const Corners& uv, const Brush& brush)
{
    const auto [saturation, contrast, brightness] = brush.Adjustment;
    // `AddVertices` must come first: `BatchFor` starts a new batch at the last six indices, and a
    // full mesh is drawn, which clears the batches, before the quad is added.
    if (AddVertices(corners, uv, brush.Tint, {brush.Picture ? Picture : PlainColor, saturation, contrast, brightness}))
        BatchFor(brush.Picture, nullptr, brush.Blend, brush.Material).Range.Count += 6;
}

void UiPainter::Glyph(const Corners& corners, const Rect& uv, const std::shared_ptr<Texture>& page, Color color,
                      float edge, float softness)
{
    if (AddVertices(corners, CornersOf(uv), color, {DistanceField, edge, softness, 0}))
        BatchFor(nullptr, page, UiBlend::Normal).Range.Count += 6;
}

bool UiPainter::AddVertices(const Corners& corners, const Corners& uv, Color color, Vec4 effect)
{
    // A mask keeps its shape however transparent its graphic is.
    color.A = m_operation != StencilOp::Keep ? 1 : color.A * m_alpha;
    Corners screen;
    std::ranges::transform(corners, screen.begin(), [&](Vec2 corner) { return m_placement.ToScreen(corner); });
    const Vec2 min = glm::min(glm::min(screen[0], screen[1]), glm::min(screen[2], screen[3]));
    const Vec2 max = glm::max(glm::max(screen[0], screen[1]), glm::max(screen[2], screen[3]));
    if (color.A <= 0 || !Overlap({min.x, min.y, max.x - min.x, max.y - min.y}, m_visible))
        return false;
    // Not within a shape, whose batches are not yet in `m_cuts` and would be lost. Kept vertices
    // do not count, or large open masks would cause a draw at nearly every quad. `first` is read
    // afterwards because drawing rebuilds the vertices.
    if (m_graphics && m_operation == StencilOp::Keep && m_mesh->Positions.size() - m_keptVertices >= 4 * MaxQuads)
        DrawPiece();

    const auto first = static_cast<std::uint32_t>(m_mesh->Positions.size());
    for (std::size_t i = 0; i < screen.size(); ++i) {
        m_mesh->Positions.emplace_back(screen[i], 0);
        m_mesh->Colors.push_back(color);
        m_mesh->Uv0.push_back(uv[i]);
        m_mesh->Uv1.push_back(effect);
    }
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3})
        m_mesh->Indices.push_back(first + corner);
    return true;
}

UiPainter::Batch& UiPainter::BatchFor(const std::shared_ptr<Texture>& picture, const std::shared_ptr<Texture>& glyphs,
                                      UiBlend blend, const std::shared_ptr<const Material>& material)
{
    // An empty slot suits anything. Picture A, a glyph and A again share one batch; picture B then
    // starts another.
    const auto suits = [](const auto& bound, const auto& wanted) { return !bound || !wanted || bound == wanted; };
    if (!m_batchIsOpen || m_batches.back().Blend != blend || m_batches.back().Material != material ||
        !suits(m_batches.back().Picture, picture) || !suits(m_batches.back().Glyphs, glyphs)) {
        // The quad's indices are already in the mesh, so the batch begins six back; the caller
        // then adds them to the count.
        const auto quadStart = static_cast<std::uint32_t>(m_mesh->Indices.size() - 6);
        m_batches.push_back(
            {.Range = {quadStart, 0}, .Blend = blend, .Material = material, .Stencil = Stencil(m_operation)});
        m_batchIsOpen = true;
    }
    Batch& batch = m_batches.back();
    if (picture && !batch.Picture)
        batch.Picture = picture;
    if (glyphs && !batch.Glyphs)
        batch.Glyphs = glyphs;
    return batch;
}

// A pixel shows when its stencil value equals the number of cuts. A mask raises the pixels within its shape.
void UiPainter::PushMask(const std::function<void()>& paintShape, const Rect& bounds)
{
    // An index, since painting the shape may move the vector's elements.
    const std::size_t firstBatch = m_batches.size();
    WriteStencil(paintShape, StencilOp::Increment);
    // Added after painting, so the shape is tested against the cuts before it. The first mask
    // raises pixels from 0 to 1, and what follows must find 1. A pixel that two quads of the shape
    // cover is raised once, as it fails the test the second time.
    m_cuts.push_back({{m_batches.begin() + static_cast<std::ptrdiff_t>(firstBatch), m_batches.end()}, m_visible});
    m_visible = Intersection(m_visible, bounds);
}

// A hole is a mask of everything, in which the shape's pixels are lowered again.
void UiPainter::PushHole(const std::function<void()>& paintShape)
{
    // `m_visible` is in screen pixels, so the last widget's placement must not apply to the fill.
    // `paintShape` has to set its own.
    SetPlacement({}, 1);
    PushMask([this] { Fill(m_visible, Color::White); }, m_visible);
    // Painted with the new cut counted: the fill raised pixels from 0 to 1, and the shape lowers
    // its own to 0, where later drawing fails the test. These batches are not in the cut, as
    // `PopCuts` need only lower the pixels still at 1.
    WriteStencil(paintShape, StencilOp::Decrement);
}

void UiPainter::WriteStencil(const std::function<void()>& paintShape, StencilOp operation)
{
    // `BatchFor` does not compare stencil states, so a batch must not run across the change.
    m_batchIsOpen = false;
    m_operation = operation;
    paintShape();
    m_operation = StencilOp::Keep;
    m_batchIsOpen = false;
}

StencilState UiPainter::Stencil(StencilOp operation) const
{
    // A shape needs the stencil even with no cut open, because it writes to it.
    const bool unused = m_cuts.empty() && operation == StencilOp::Keep;
    return {unused ? Comparison::Off : Comparison::Equal, static_cast<int>(m_cuts.size()), operation};
}

void UiPainter::PopCuts(std::size_t count)
{
    for (; m_cuts.size() > count; m_cuts.pop_back()) {
        const Cut& cut = m_cuts.back();
        for (const Batch& shape : cut.Shape) {
            // The cut still counts here, so the test finds the pixels it raised and puts them back
            // to the value before.
            m_batches.push_back(shape);
            m_batches.back().Stencil = Stencil(StencilOp::Decrement);
        }
        m_visible = cut.VisibleBefore;
        // The next quad must not join the repeated batch, whose range lies further back in the
        // mesh and whose stencil state lowers pixels.
        m_batchIsOpen = false;
    }
}

void UiPainter::Draw(Graphics& graphics)
{
    static constexpr PropertyId GlyphTexture = "_GlyphTex", AlphaCutoff = "_Cutoff";
    m_mesh->MarkChanged();
    const std::shared_ptr<Material>& plain = graphics.SharedMaterial("UI/Default");
    DrawCall call{.Mesh = m_mesh, .Properties = &m_properties};
    for (const Batch& batch : m_batches) {
        const bool isShape = batch.Stencil.Pass != StencilOp::Keep;
        // A batch's own material brings its blending.
        m_properties.Clear();
        call.Material = batch.Material ? batch.Material : plain;
        if (!batch.Material)
            SetBlend(m_properties, batch.Blend);
        m_properties.SetTexture(Property::MainTexture, batch.Picture);
        m_properties.SetTexture(GlyphTexture, batch.Glyphs);
        m_properties.SetFloat(AlphaCutoff, isShape ? 0.5f : 0);
        m_properties.SetColorWrite(!isShape);
        m_properties.SetStencil(batch.Stencil);
        call.Range = batch.Range;
        graphics.DrawNow(call);
    }
    m_properties.Clear();
    // `m_cuts` stays, for `DrawPiece` to renumber afterwards.
    m_mesh->Clear();
    m_batches.clear();
    m_batchIsOpen = false;
    m_keptVertices = 0;
}

void UiPainter::DrawPiece()
{
    // Quads take four vertices and six indices each, and a batch holds whole quads.
    std::vector<std::pair<std::size_t, std::size_t>> shapes;
    for (const Cut& cut : m_cuts) {
        // Indices 12 to 17 are quad 2, so vertices 8 to 11: 12 / 6 * 4 = 8.
        for (const Batch& batch : cut.Shape)
            shapes.emplace_back(batch.Range.First / 6 * 4, batch.Range.Count / 6 * 4);
    }
    Mesh kept;
    for (const auto& [first, count] : shapes) {
        const auto take = [&](const auto& from, auto& to) {
            to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(first),
                      from.begin() + static_cast<std::ptrdiff_t>(first + count));
        };
        take(m_mesh->Positions, kept.Positions);
        take(m_mesh->Colors, kept.Colors);
        take(m_mesh->Uv0, kept.Uv0);
        take(m_mesh->Uv1, kept.Uv1);
    }
    // Clears the mesh, so the shapes had to be copied before. They are kept only for `PopCuts` to
    // repeat, since this draw has put them in the stencil buffer.
    Draw(*m_graphics);
    m_graphics->CatchUp();

    std::size_t vertex = 0;
    for (Cut& cut : m_cuts) {
        for (Batch& batch : cut.Shape) {
            // The kept vertices stand close together in the order of this loop. After a shape of
            // two quads, the next begins at index 12 and vertex 8.
            batch.Range.First = static_cast<std::uint32_t>(m_mesh->Indices.size());
            for (std::size_t quad = 0; quad < batch.Range.Count / 6; ++quad, vertex += 4) {
                for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3})
                    m_mesh->Indices.push_back(static_cast<std::uint32_t>(vertex) + corner);
            }
        }
    }
    // Into the channels that keep their memory.
    const auto restore = [](const auto& from, auto& to) { to.insert(to.end(), from.begin(), from.end()); };
    restore(kept.Positions, m_mesh->Positions);
    restore(kept.Colors, m_mesh->Colors);
    restore(kept.Uv0, m_mesh->Uv0);
    restore(kept.Uv1, m_mesh->Uv1);
    m_keptVertices = m_mesh->Positions.size();
}

} // namespace ZEVO::Platform
