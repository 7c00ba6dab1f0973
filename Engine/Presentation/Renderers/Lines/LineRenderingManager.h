#pragma once

// Script lines and grids, and the limits past which adding one is refused (`MaxLines`, `MaxGrids`).

#include "Engine/Presentation/Renderers/Framework/InstanceBatcher.h"
#include "Engine/Presentation/Renderers/Framework/RenderManager.h"
#include "Platform/Core/OrderedMap.h"

#include <map>

namespace ZEVO::Engine::Presentation {

struct LineStyle {
    float Width = 1;
    Color TintColor;
    /// Square ends in place of round ones.
    bool RectCap = false;
    /// May be null.
    SpritePtr Sprite;
    /// The length after which the sprite repeats.
    float TexMultiplier = 1;
};

/// Draws the lines and grids of level scripts, as ribbons that lie flat. Ids count from 1; unknown ones are ignored.
class LineRenderingManager : public RenderManager {
public:
    /// Its `TexMultiplier` is the style's turned over: how often the sprite repeats along a unit of length, as the
    /// shader takes it.
    struct LineData : LineStyle {
        struct Ends {
            Vec3 StartPt, EndPt;
        };

        bool Hide = false;
        /// The latest move, in scaled game time.
        Ends From, To;
        double MovementStartTime = 0;
        float MovementDuration = 0;

        Ends At(double time) const;
    };

    /// The most lines that a level may hold at once, grids' included: a script could otherwise ask for more than the
    /// memory holds.
    static constexpr std::size_t MaxLines = 1 << 16;
    /// The most grids that a level may hold at once. Any other grid meets `MaxLines` first, with two lines or more;
    /// but a grid of no cells (counts of -1) makes no line and is kept until it is removed, and with no limit a
    /// script's loop of them took 318 MB within 150 frames and climbed on. A level draws a grid or two, over a board or
    /// a build area.
    static constexpr std::size_t MaxGrids = 1 << 16;

    /// Throws `std::invalid_argument` once `MaxLines` are held.
    int CreateLine(Vec3 startPos, Vec3 endPos, const LineStyle& style);
    /// `xCount` by `zCount` cells. The lines along z are made first. Throws `std::invalid_argument`, making nothing,
    /// when the grid's lines would pass `MaxLines`, or the grids `MaxGrids`.
    int CreateGrid(Vec3 center, float width, float height, int xCount, int zCount, const LineStyle& style);
    /// Glides from wherever the line is now.
    void MoveLine(int id, Vec3 newStartPt, Vec3 newEndPt, float duration);
    void SetLineTintColor(int id, Color color);
    void SetLineDisplay(int id, bool display);
    void RemoveLine(int id) { m_lines.erase(id); }
    void RemoveGrid(int gridId);
    /// Grids too. Ids start from 1 again.
    void RemoveAllLines();

    // Both give null for an unknown id.
    LineData* GetLine(int id);
    const std::vector<int>* GetGridLines(int gridId) const;

protected:
    void OnInit() override;
    void OnUpdate() override;

private:
    struct Instance {
        static constexpr std::size_t InstancePerPackage = 32;

        Mat4 WorldMatrix;
        Vec4 StartPt, EndPt, TintColor;
        float Width, RoundEnd, TexMultiplier;
    };
    struct Group {
        MaterialPtr Material;
        InstanceBatcher<Instance> Instances;
    };

    Group& GroupOf(const SpritePtr& sprite);
    /// Throws when `added` more lines would pass `MaxLines`.
    void RefusePast(std::int64_t added) const;

    std::map<int, LineData> m_lines;
    std::map<int, std::vector<int>> m_grids;
    int m_currentId = 0, m_currentGridId = 0;
    /// In the order of their first use, which is the order of drawing.
    Platform::OrderedMap<SpritePtr, Group> m_groups;
    MeshPtr m_quadMesh = MakeGroundQuad();
    MasterMeshDrawing m_master;
};

} // namespace ZEVO::Engine::Presentation
