// Decides the script lines and grids: their making, moving, tint, and the limits past which adding one is refused.

#include "Engine/Presentation/Renderers/Lines/LineRenderingManager.h"

#include "Platform/Scene/Scene.h"

#include <fmt/core.h>

#include <stdexcept>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

namespace {

/// The box around a line. The shader builds the ribbon from the end points.
Mat4 GetRenderingMatrix(Vec3 start, Vec3 end, float width)
{
    // The box is not rotated, so it takes the line's extent on each axis plus one width on either
    // side. A line from the origin to (10, 0, 0) with width 1 gets 12 by 2 by 2, which leaves room
    // for its ends and keeps z from being flat.
    const Vec3 size = glm::abs(end - start) + 2 * width;
    return Compose((start + end) / 2.0f, NoRotation, {size.x, 2, size.z});
}

/// Where the grid line `index` of `count` lies, from the first.
float GridOffset(float size, int count, std::int64_t index)
{
    // A count of 0 still makes one line, at the first edge, and must not divide.
    return count == 0 ? 0 : size / static_cast<float>(count) * static_cast<float>(index);
}

} // namespace

LineRenderingManager::LineData::Ends LineRenderingManager::LineData::At(double time) const
{
    // A line that has never moved has duration 0 and takes this way out, as does a move that has
    // ended, so neither reaches the division by the duration.
    if (!(time < MovementStartTime + MovementDuration))
        return To;
    // A move of 2 seconds begun at 10 has t = 0.25 at 10.5. The floor of 0 holds the line at
    // `From` for a time before the start.
    const float t = std::max(static_cast<float>(time - MovementStartTime) / MovementDuration, 0.0f);
    return {glm::mix(From.StartPt, To.StartPt, t), glm::mix(From.EndPt, To.EndPt, t)};
}

int LineRenderingManager::CreateLine(Vec3 startPos, Vec3 endPos, const LineStyle& style)
{
    // Checked before the id is counted up, so a refused line uses none.
    RefusePast(1);
    // Both ends of the move are the same points, so the line stands still until `MoveLine`.
    LineData& line = m_lines[++m_currentId] = {style, false, {startPos, endPos}, {startPos, endPos}};
    // A multiplier of 0 would repeat the sprite without end; the line then shows its first column.
    line.TexMultiplier = style.TexMultiplier == 0 ? 0 : 1 / style.TexMultiplier;
    return m_currentId;
}

int LineRenderingManager::CreateGrid(Vec3 center, float width, float height, int xCount, int zCount,
                                     const LineStyle& style)
{
    // A grid has one line more than cells each way: 4 by 3 cells need 5 + 4 = 9. Counts below -1
    // are taken as -1, which adds no line, and the sum is 64 bits wide so that the largest counts
    // cannot overflow. Checking the whole grid here means that no `CreateLine` below is refused
    // halfway.
    RefusePast(std::int64_t{std::max(xCount, -1)} + 1 + std::max(zCount, -1) + 1);
    if (m_grids.size() >= MaxGrids)
        throw std::invalid_argument(fmt::format("A level may hold no more than {} grids.", MaxGrids));
    std::vector<int>& lines = m_grids[++m_currentGridId];
    // The corner with the smallest x and z for positive sizes: a 10 by 6 grid about the origin
    // starts at (-5, 0, -3).
    const Vec3 corner = center - Vec3(width, 0, height) / 2.0f;
    // The last index is included, so that the far edge gets its line: 4 cells over a width of 10
    // put lines at 0, 2.5, 5, 7.5 and 10.
    for (std::int64_t i = 0; i <= xCount; ++i) {
        const Vec3 start = corner + Axis::Right * GridOffset(width, xCount, i);
        lines.push_back(CreateLine(start, start + Axis::Forward * height, style));
    }
    for (std::int64_t i = 0; i <= zCount; ++i) {
        const Vec3 start = corner + Axis::Forward * GridOffset(height, zCount, i);
        lines.push_back(CreateLine(start, start + Axis::Right * width, style));
    }
    return m_currentGridId;
}

void LineRenderingManager::MoveLine(int id, Vec3 newStartPt, Vec3 newEndPt, float duration)
{
    if (LineData* line = GetLine(id)) {
        const double now = GetScene().Time().Now;
        // Must come before the lines below overwrite the old move, as `At` reads it. A line caught
        // in mid-glide thus goes on from where it is seen instead of jumping.
        line->From = line->At(now);
        line->To = {newStartPt, newEndPt};
        line->MovementStartTime = now;
        line->MovementDuration = duration;
    }
}

void LineRenderingManager::SetLineTintColor(int id, Color color)
{
    if (LineData* line = GetLine(id))
        line->TintColor = color;
}

void LineRenderingManager::SetLineDisplay(int id, bool display)
{
    // A hidden line is only left out of drawing: it still counts towards `MaxLines`, and a move
    // under way runs on with the clock.
    if (LineData* line = GetLine(id))
        line->Hide = !display;
}

void LineRenderingManager::RefusePast(std::int64_t added) const
{
    // The subtraction cannot wrap, as lines are added only after this check. With 65535 held, one
    // more passes and two are refused.
    if (static_cast<std::uint64_t>(added) > MaxLines - m_lines.size())
        throw std::invalid_argument(
            fmt::format("A level may hold no more than {} lines, its grids' lines included.", MaxLines));
}

void LineRenderingManager::RemoveGrid(int gridId)
{
    // Taking the grid out of the map first leaves its id unknown at once. Lines of it that were
    // removed singly are passed over by `RemoveLine`.
    if (const auto grid = m_grids.extract(gridId)) {
        for (const int id : grid.mapped())
            RemoveLine(id);
    }
}

void LineRenderingManager::RemoveAllLines()
{
    m_lines.clear();
    m_grids.clear();
    // Ids held from before may later name new lines or grids.
    m_currentId = m_currentGridId = 0;
}

LineRenderingManager::LineData* LineRenderingManager::GetLine(int id)
{
    const auto line = m_lines.find(id);
    return line == m_lines.end() ? nullptr : &line->second;
}

const std::vector<int>* LineRenderingManager::GetGridLines(int gridId) const
{
    const auto grid = m_grids.find(gridId);
    return grid == m_grids.end() ? nullptr : &grid->second;
}

void LineRenderingManager::OnInit()
{
    // Lines stay: a script may have made some before the component's start.
    m_groups.Clear();
    // The groups are dropped along with the master mesh because their materials carry keywords
    // chosen for it. The setting is read only here, so a change to it shows after the next `Init`.
    m_master = {};
    if (!UseInstancing(GetScene()))
        m_master = {MakeMasterMesh(*m_quadMesh, static_cast<int>(Instance::InstancePerPackage))};
}

LineRenderingManager::Group& LineRenderingManager::GroupOf(const SpritePtr& sprite)
{
    // Creates an empty group on first use, known by its null material. Lines without a sprite
    // share the group under the null key.
    Group& group = m_groups[sprite];
    if (!group.Material) {
        group.Material = CreateSpriteMaterial("Effects/Line", sprite.get());
        // Without a texture every coordinate reads white, so the one corner is as good as the whole rectangle.
        if (!sprite)
            group.Material->SetVector("_UV_Offset", {1, 1, 0, 0});
        m_master.Prepare(*group.Material);
    }
    return group;
}

void LineRenderingManager::OnUpdate()
{
    // Every visible line is sorted into its sprite's group before any group is drawn, so lines
    // with the same sprite share packages whatever their ids.
    for (const auto& [id, line] : m_lines) {
        if (line.Hide)
            continue;
        const auto [start, end] = line.At(GetScene().Time().Now);
        GroupOf(line.Sprite)
            .Instances.Add({GetRenderingMatrix(start, end, line.Width), Vec4(start, 0), Vec4(end, 0),
                            line.TintColor.ToVector(), line.Width, line.RectCap ? 0.0f : 1.0f, line.TexMultiplier});
    }
    // Groups outlast the frame, so a sprite's material is made once and keeps its place in the
    // drawing order until `OnInit`.
    for (auto& entry : m_groups) {
        Group& group = entry.second;
        group.Instances.Flush([&](auto& package) {
            package.All().Send("_StartPt", &Instance::StartPt).Send("_EndPt", &Instance::EndPt);
            package.Send("_Width", &Instance::Width).Send("_RoundEnd", &Instance::RoundEnd);
            package.Send("tintColor", &Instance::TintColor).Send("_TexMultiplier", &Instance::TexMultiplier);
            package.Draw(
                FindGraphics(),
                {.Mesh = m_quadMesh, .Material = group.Material, .Layer = Layers::Props, .ReceiveShadows = false},
                m_master.IfUsed());
        });
    }
}

} // namespace ZEVO::Engine::Presentation
