#pragma once

// Paints a canvas into one mesh; the only part of the interface that needs graphics.

#include "Platform/Graphics/Resources/Mesh.h"
#include "Platform/Graphics/Resources/PropertyBlock.h"
#include "Platform/Ui/Canvas/Placement.h"
#include "Platform/Ui/Drawing/UiBlend.h"

#include <array>
#include <functional>

namespace ZEVO::Platform {

class Graphics;
class Material;

/// Changes a picture's colours before they are tinted. All ones change nothing.
struct ColorAdjustment {
    float Saturation = 1;
    float Contrast = 1;
    float Brightness = 1;
};

struct Brush {
    /// Null for plain colour.
    std::shared_ptr<Texture> Picture;
    Color Tint = Color::White;
    ColorAdjustment Adjustment;
    UiBlend Blend = UiBlend::Normal;
    /// Drawn with in place of the UI shader's material, whose blending it replaces. May be null.
    std::shared_ptr<const Platform::Material> Material;
};

/// Bottom left, top left, top right, bottom right.
using Corners = std::array<Vec2, 4>;

Corners CornersOf(const Rect& rect);

/// Collects a canvas's triangles into one mesh, in as few draws as their order allows. A draw holds one picture and one
/// page of glyphs, so text and plain colour never start a new one. Painted with graphics, the mesh is drawn and begun
/// again whenever it has `MaxQuads` new quads, so that it holds no more however much text a canvas shows: the draws go
/// out in the same order, and the picture is the same.
class UiPainter {
public:
    struct Batch {
        IndexRange Range;
        std::shared_ptr<Texture> Picture;
        std::shared_ptr<Texture> Glyphs;
        UiBlend Blend = UiBlend::Normal;
        std::shared_ptr<const Platform::Material> Material;
        StencilState Stencil;
    };

    /// The quads that the mesh gains before it is drawn. It keeps the shapes of the masks and holes still open too.
    static constexpr std::size_t MaxQuads = 16'384;

    /// Forgets the last frame, keeping its memory. With `graphics`, a full mesh is drawn there as painting goes on.
    void Begin(Vec2 screenSize, Graphics* graphics = nullptr);
    /// Where the shapes that follow lie, and what their alpha is multiplied by.
    void SetPlacement(const Placement& placement, float alpha);

    void Fill(const Rect& rect, Color color) { Quad(CornersOf(rect), {}, {.Tint = color}); }
    void Quad(const Corners& corners, const Corners& uv, const Brush& brush);
    /// A piece of a distance field, filled where the field exceeds `edge` and blurred by `softness`.
    void Glyph(const Corners& corners, const Rect& uv, const std::shared_ptr<Texture>& page, Color color, float edge,
               float softness);

    /// Until it is popped, shows only what lies within the opaque part of what `paintShape` paints. `bounds` is the
    /// screen box around that shape; what lies wholly outside is never drawn.
    void PushMask(const std::function<void()>& paintShape, const Rect& bounds);
    /// The opposite: hides what lies within the shape.
    void PushHole(const std::function<void()>& paintShape);
    std::size_t CutCount() const { return m_cuts.size(); }
    /// Ends masks and holes, newest first, until `count` are left.
    void PopCuts(std::size_t count);

    /// What has been painted since `Begin` or since the mesh was last drawn.
    const Mesh& Triangles() const { return *m_mesh; }
    const std::vector<Batch>& Batches() const { return m_batches; }
    /// Draws what is left, and empties the mesh.
    void Draw(Graphics& graphics);

private:
    /// The draws that wrote a mask into the stencil buffer, whose quads the mesh keeps until it ends; repeating them
    /// takes it out again.
    struct Cut {
        std::vector<Batch> Shape;
        Rect VisibleBefore;
    };

    void WriteStencil(const std::function<void()>& paintShape, StencilOp operation);
    StencilState Stencil(StencilOp operation) const;
    Batch& BatchFor(const std::shared_ptr<Texture>& picture, const std::shared_ptr<Texture>& glyphs, UiBlend blend,
                    const std::shared_ptr<const Material>& material = nullptr);
    /// False, with nothing added, for a quad that would not be seen.
    bool AddVertices(const Corners& corners, const Corners& uv, Color color, Vec4 effect);
    /// Draws what has been painted, and begins the mesh again with the shapes of the open cuts.
    void DrawPiece();

    std::shared_ptr<Mesh> m_mesh = std::make_shared<Mesh>();
    Graphics* m_graphics = nullptr;
    /// The vertices at the mesh's start that are the open cuts' shapes, kept from before the last piece was drawn.
    std::size_t m_keptVertices = 0;
    std::vector<Batch> m_batches;
    bool m_batchIsOpen = false;
    Placement m_placement;
    float m_alpha = 1;
    Rect m_visible;
    /// `Keep`, except while a shape is painted.
    StencilOp m_operation = StencilOp::Keep;
    std::vector<Cut> m_cuts;
    PropertyBlock m_properties;
};

} // namespace ZEVO::Platform
