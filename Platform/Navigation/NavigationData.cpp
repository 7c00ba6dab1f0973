// Decides what a valid `Pathfinding.bytes` holds, and reads and writes it (`NavigationData::Parse`, `Validate`).

#include "Platform/Navigation/NavigationData.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace ZEVO::Platform::Navigation {
namespace {

constexpr std::uint32_t Magic = 0x56414E5A; // "ZNAV"
constexpr std::uint32_t Version = 1;
constexpr std::uint32_t MaxPolygons = 1 << 16;
constexpr std::uint32_t MaxCorners = 64;
// Keeps width times height at 16,777,216 or less, which fits an `int`.
constexpr int MaxGridSide = 4096;
constexpr float MinCellSize = 1.0f / 64;

void Require(bool condition, const char* fault)
{
    if (!condition)
        throw std::runtime_error(std::string("The navigation data is invalid: ") + fault + '.');
}

/// Within the rounding of a bake, every corner lies on the same side of every edge.
bool IsConvex(const std::vector<Point>& corners)
{
    bool left = false;
    bool right = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const FinePoint from(corners[i]);
        const FinePoint edge = FinePoint(corners[(i + 1) % corners.size()]) - from;
        for (const Point corner : corners) {
            const double side = Cross(edge, FinePoint(corner) - from);
            // The cross product is the corner's distance from the edge's line times the edge's
            // length, so the tolerance is a distance of 0.001 however long the edge is. An edge of
            // length zero sets neither flag.
            left |= side > 1e-3 * Length(edge);
            right |= side < -1e-3 * Length(edge);
        }
    }
    // Either winding passes, since its corners all lie on one side. Corners in a single line set
    // neither flag and pass too.
    return !(left && right);
}

// Stands apart from `Validate` because `Parse` needs it before it can work out how many cells to
// read. A cell size that is not a number fails the comparison.
void ValidateShape(const GridData& grid)
{
    Require(std::min(grid.Width, grid.Height) >= 0 && std::max(grid.Width, grid.Height) <= MaxGridSide,
            "the grid has an impossible size");
    const Point cells{static_cast<float>(grid.Width), static_cast<float>(grid.Height)};
    Require(grid.CellSize >= MinCellSize && IsInWorld(grid.Origin) && IsInWorld(grid.Origin + cells * grid.CellSize),
            "the grid has an impossible place or cell size");
}

// Runs before writing and after reading, so whatever `Serialize` accepts, `Parse` accepts as well.
// An empty mesh and a grid of zero by zero cells are valid.
void Validate(const NavigationData& data)
{
    Require(data.Mesh.size() <= MaxPolygons, "it has too many polygons");
    for (const std::vector<Point>& corners : data.Mesh) {
        Require(corners.size() >= 3 && corners.size() <= MaxCorners, "a polygon has too few or too many corners");
        Require(std::ranges::all_of(corners, IsInWorld), "a corner lies outside the world");
        Require(IsConvex(corners), "a polygon is not convex");
    }
    ValidateShape(data.Grid);
    Require(std::ssize(data.Grid.Walkable) == data.Grid.Width * data.Grid.Height, "the grid's cells do not fill it");
}

// Writes the lowest byte first on every machine, so 1 becomes the bytes 1, 0, 0, 0.
// `std::bit_cast` compiles only for types of four bytes and keeps the exact bits of a float.
template <typename T>
void Put(Bytes& bytes, T value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(std::bit_cast<std::uint32_t>(value) >> shift));
}

// The counterpart of `Put`. It moves the caller's span on by four bytes, so successive calls read
// successive values.
template <typename T>
T Take(ByteSpan& bytes)
{
    Require(bytes.size() >= 4, "it ends too early");
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= std::uint32_t{bytes[i]} << (8 * i);
    bytes = bytes.subspan(4);
    return std::bit_cast<T>(word);
}

} // namespace

Bytes NavigationData::Serialize() const
{
    Validate(*this);
    Bytes bytes;
    // `Parse` takes the fields in exactly this order, so the two have to change together.
    Put(bytes, Magic);
    Put(bytes, Version);
    Put(bytes, static_cast<std::uint32_t>(Mesh.size()));
    for (const std::vector<Point>& corners : Mesh) {
        Put(bytes, static_cast<std::uint32_t>(corners.size()));
        for (const Point corner : corners) {
            Put(bytes, corner.X);
            Put(bytes, corner.Y);
        }
    }
    for (const float value : {Grid.Origin.X, Grid.Origin.Y, Grid.CellSize})
        Put(bytes, value);
    Put(bytes, Grid.Width);
    Put(bytes, Grid.Height);
    for (std::size_t cell = 0; cell < Grid.Walkable.size(); ++cell) {
        if (cell % 8 == 0)
            bytes.push_back(0);
        // Eight cells share a byte, the first in the lowest bit: cell 10 is bit 2 of the second
        // byte. Unused bits of the last byte stay 0.
        bytes.back() |= Grid.Walkable[cell] << (cell % 8);
    }
    return bytes;
}

NavigationData NavigationData::Parse(ByteSpan bytes)
{
    Require(Take<std::uint32_t>(bytes) == Magic, "it is some other kind of file");
    Require(Take<std::uint32_t>(bytes) == Version, "its version is unknown; pack the level again");

    // Nothing is reserved by a count from the file, so a false count ends with the bytes.
    NavigationData data;
    for (auto polygons = Take<std::uint32_t>(bytes); polygons > 0; --polygons) {
        std::vector<Point>& corners = data.Mesh.emplace_back();
        for (auto count = Take<std::uint32_t>(bytes); count > 0; --count)
            corners.push_back({Take<float>(bytes), Take<float>(bytes)});
    }

    // Values in braces are evaluated from left to right, which the reading relies on. The
    // arguments of an ordinary call have no such fixed order and could swap X and Y.
    data.Grid = {{Take<float>(bytes), Take<float>(bytes)}, Take<float>(bytes), Take<int>(bytes), Take<int>(bytes)};
    // Has to come before the multiplication, which could overflow with sizes straight from the
    // file.
    ValidateShape(data.Grid);
    const int cells = data.Grid.Width * data.Grid.Height;
    // Rounds up to whole bytes: 10 cells need 2. Bytes left over after the grid are refused as
    // well.
    Require(std::ssize(bytes) == (cells + 7) / 8, "the grid's cells do not fill it");
    for (int cell = 0; cell < cells; ++cell)
        data.Grid.Walkable.push_back(bytes[cell / 8] >> (cell % 8) & 1);
    Validate(data);
    return data;
}

} // namespace ZEVO::Platform::Navigation
