// Decides where a move first meets a wall of the graph's border on its way out.

#include "Platform/Navigation/Avoidance/Walls.h"

#include <algorithm>
#include <array>

namespace ZEVO::Platform::Navigation {
namespace {

/// How deep a move may dip into a wall through rounding.
constexpr double Graze = 1e-3;

/// How deep an agent may be inside a wall and still be held by it; also the play at a wall's ends.
constexpr double Play = 1e-2;

} // namespace

Walls::Walls(std::span<const Border> borders)
{
    std::vector<Box> boxes;
    for (const Border& border : borders) {
        const FinePoint from(border.From);
        const FinePoint to(border.To);
        if (from == to)
            continue;
        m_walls.push_back({from, (to - from) / Length(to - from), Play, Length(to - from) - Play});
        boxes.push_back(Box::Around(std::array{from, to}, Play));
    }
    m_tree = BoxTree(boxes);

    // Walls end a little short, because paths touch the tips of corners. Where two meet in a line or in a nook they
    // overlap instead, or an agent that slides along one would slip out between them.
    const std::vector<Wall> shortened = m_walls;
    for (std::size_t i = 0; i < shortened.size(); ++i) {
        const Wall& wall = shortened[i];
        const FinePoint end = wall.From + wall.Direction * (wall.End + Play);
        m_tree.ForEachOverlap({end, end}, [&](int next) {
            if (Length(shortened[next].From - end) < Play &&
                Cross(wall.Direction, shortened[next].Direction) > -Graze) {
                m_walls[i].End = wall.End + 2 * Play;
                m_walls[next].Start = -Play;
            }
        });
    }
}

std::optional<Walls::Hit> Walls::FirstHit(Point from, Point move) const
{
    const FinePoint start(from);
    const FinePoint end = start + FinePoint(move);
    std::optional<Hit> first;
    double firstShare = 2;
    m_tree.ForEachOverlap(Box::Around(std::array{start, end}), [&](int index) {
        const Wall& wall = m_walls[index];
        const double before = Cross(wall.Direction, start - wall.From);
        const double after = Cross(wall.Direction, end - wall.From);
        if (before < -Play || after >= -Graze || after >= before - Graze / 100)
            return;
        const double share = std::max(before, 0.0) / (before - after);
        const double along = Dot(wall.Direction, start + FinePoint(move) * share - wall.From);
        if (along >= wall.Start && along <= wall.End && share < firstShare) {
            first = Hit{Point(TurnedLeft(wall.Direction)), static_cast<float>(std::max(before, 0.0))};
            firstShare = share;
        }
    });
    return first;
}

} // namespace ZEVO::Platform::Navigation
