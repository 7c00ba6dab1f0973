// Pathfinding.bytes of a level, read as the simulation reads it and then searched.

#include "Platform/Navigation/Navigator.h"

#include <stdexcept>

using namespace ZEVO::Platform;
using namespace ZEVO::Platform::Navigation;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    NavigationData navigation;
    try {
        navigation = NavigationData::Parse(ByteSpan(data, size));
    } catch (const std::runtime_error&) {
        return 0;
    }

    // A path between the corners of the first polygon, or across the grid, reaches every part of the search.
    Point start{0, 0}, end{1, 1};
    if (!navigation.Mesh.empty() && !navigation.Mesh.front().empty()) {
        start = navigation.Mesh.front().front();
        end = navigation.Mesh.back().back();
    } else {
        start = navigation.Grid.Origin;
        end = {start.X + navigation.Grid.CellSize * static_cast<float>(navigation.Grid.Width),
               start.Y + navigation.Grid.CellSize * static_cast<float>(navigation.Grid.Height)};
    }
    for (const GraphKind kind : {GraphKind::Mesh, GraphKind::Grid}) {
        try {
            Navigator navigator(navigation, kind);
            std::vector<Point> path;
            navigator.FindPath(start, end, 1000, path);
            navigator.NearestWalkable(end, 10);
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
