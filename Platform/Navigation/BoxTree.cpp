// Builds the tree of bounding boxes that finds polygons near a point.

#include "Platform/Navigation/BoxTree.h"

#include <algorithm>
#include <numeric>

namespace ZEVO::Platform::Navigation {
namespace {

void Include(Box& box, FinePoint point)
{
    box.Min = {std::min(box.Min.X, point.X), std::min(box.Min.Y, point.Y)};
    box.Max = {std::max(box.Max.X, point.X), std::max(box.Max.Y, point.Y)};
}

} // namespace

Box Box::Around(std::span<const FinePoint> points, double margin)
{
    Box box{points[0], points[0]};
    for (const FinePoint point : points)
        Include(box, point);
    return {box.Min - FinePoint{margin, margin}, box.Max + FinePoint{margin, margin}};
}

BoxTree::BoxTree(std::span<const Box> boxes)
{
    std::vector<int> items(boxes.size());
    std::iota(items.begin(), items.end(), 0);
    // `Build` reads the first item, so an empty list leaves the tree without nodes, and a look-up
    // then visits nothing.
    if (!items.empty())
        Build(boxes, items);
}

void BoxTree::Build(std::span<const Box> boxes, std::span<int> items)
{
    Box bounds = boxes[items[0]];
    for (const int item : items) {
        Include(bounds, boxes[item].Min);
        Include(bounds, boxes[item].Max);
    }
    // An index, because the nested calls append to `m_nodes` and may move it, which would leave a
    // reference dangling.
    const std::size_t node = m_nodes.size();
    m_nodes.push_back({bounds, items.size() == 1 ? items[0] : -1});
    if (items.size() > 1) {
        const FinePoint size = bounds.Max - bounds.Min;
        const auto axis = size.X >= size.Y ? &FinePoint::X : &FinePoint::Y;
        // Min plus Max is twice the centre, which sorts just as well. The stable sort keeps boxes
        // with equal centres in their former order, so equal input gives an equal tree.
        std::ranges::stable_sort(items, {}, [&](int item) { return (boxes[item].Min + boxes[item].Max).*axis; });
        Build(boxes, items.first(items.size() / 2));
        Build(boxes, items.subspan(items.size() / 2));
    }
    // Known only once both halves are in. Three boxes give five nodes: the first leaf, node 1,
    // ends at 2, and the root at 5.
    m_nodes[node].End = m_nodes.size();
}

} // namespace ZEVO::Platform::Navigation
