// Reads two snapshots back (`DecodeBlock`: 8 bytes an entity, a stray tail ignored) and reports, field by field, how
// they differ.

#include "Engine/Simulation/CheckPoints/SnapshotDifferences.h"

#include "Engine/Proto/multiplayer.pb.h"
#include "Engine/Simulation/CheckPoints/HashedTypes.h"
#include "Platform/Core/Log.h"

#include <map>

namespace ZEVO::Engine::Simulation {
namespace {

namespace Log = Platform::Log;
using Chunk = FrameSnapshot::EntityDataChunk;

/// One type's block of a snapshot, divided among the entities.
struct Block {
    // The order of the snapshot, which the map loses by sorting; reports follow it.
    std::vector<Entity> Order;
    /// The entity's value, or all the elements of its buffer.
    std::map<Entity, std::string_view> Images;
};

// Walks the entities and the bytes in step: a component takes one image per entity, a buffer a
// header and then its elements. The views in the result point into the chunk, which must outlive
// it.
Block DecodeBlock(const HashedType& type, std::string_view entities, std::string_view bytes)
{
    const std::size_t size = type.Value().Size;
    const auto take = [&](std::size_t count) {
        // Dividing the bytes left, instead of multiplying the count, keeps a huge count from
        // overflowing. With 100 bytes left and a size of 24, up to 4 images can be taken; a fifth
        // throws.
        if (count > bytes.size() / size)
            throw std::runtime_error(fmt::format("Snapshot has a malformed block of {}.", type.Name));
        const std::string_view taken = bytes.substr(0, count * size);
        bytes.remove_prefix(taken.size());
        return taken;
    };

    Block block;
    for (; entities.size() >= sizeof(Entity); entities.remove_prefix(sizeof(Entity))) {
        const Entity entity = block.Order.emplace_back(FromImage<Entity>(entities));
        // The inner `take(1)` consumes the header before the outer call takes the elements. With
        // 24-byte elements and a count of 3, that is 24 bytes and then 72. Read as unsigned, a
        // negative count becomes a huge one and fails the limit.
        block.Images[entity] = take(type.IsBuffer ? FromImage<std::uint32_t>(take(1)) : 1);
    }
    return block;
}

struct Side {
    /// Null where a snapshot lacks the other's entity.
    Platform::Entity Entity;
    // Empty where the entity is missing, but also for an entity whose buffer has no elements.
    std::string_view Images;
};

/// Compares element by element; what one side lacks counts as zeros.
bool ReportArrayDifferences(const HashedType& type, const Side& first, const Side& second)
{
    const ValueType& value = type.Value();
    const std::string zeros(value.Size, '\0');
    // A unit that the recording lacks is news even where its component is all zeros.
    const bool always = !type.IsBuffer && first.Images.empty();

    bool changed = false;
    // Runs to the end of the longer side. With two elements against three, the third is compared
    // with zeros. If neither side has any, nothing is reported.
    for (std::size_t at = 0; at < std::max(first.Images.size(), second.Images.size()); at += value.Size) {
        const auto element = [&](const Side& side) -> std::string_view {
            return at < side.Images.size() ? side.Images.substr(at, value.Size) : zeros;
        };
        if (element(first) == element(second) && !always)
            continue;
        // Each differing element gets an entry of its own, headed by both handles. `DiffStruct`
        // lists its equal fields too, so the entry shows the whole element.
        std::string text = fmt::format("Snapshot difference found:\n  Entity: {} vs {}\n  {}:\n",
                                       first.Entity.ToString(), second.Entity.ToString(), type.Name);
        DiffStruct(value.Fields, element(first), element(second), "    ", text);
        Log::Error("{}", Log::Lines{text});
        changed = true;
    }
    return changed;
}

// Goes through the recorded entities first, then through those found only at run time, so that an
// entity on both sides is reported once. `|=` does not short-circuit, so a difference does not
// hide the entities after it.
bool ReportBlockDifferences(const HashedType& type, const Block& recorded, const Block& runtime)
{
    const auto side = [](const Block& block, Entity entity) {
        const auto found = block.Images.find(entity);
        // A default `Side` has a null handle and no images, which `ReportArrayDifferences` takes
        // as a missing entity.
        return found != block.Images.end() ? Side{entity, found->second} : Side{};
    };
    bool changed = false;
    for (const Entity entity : recorded.Order)
        changed |= ReportArrayDifferences(type, side(recorded, entity), side(runtime, entity));
    for (const Entity entity : runtime.Order) {
        if (!recorded.Images.contains(entity))
            changed |= ReportArrayDifferences(type, {}, side(runtime, entity));
    }
    return changed;
}

void ReportDataChunkDifferences(const Chunk& recorded, const Chunk& runtime)
{
    const auto typeCount = static_cast<int>(HashedTypes().size());
    // A block is known only by its index in `HashedTypes()`, so both counts must match before any
    // block is read. A snapshot of named values has a chunk but no components, and is refused
    // here.
    if (recorded.components_size() != typeCount || runtime.components_size() != typeCount)
        throw std::runtime_error("Snapshot has an unexpected number of components.");

    for (int i = 0; i < typeCount; ++i) {
        const HashedType& type = HashedTypes()[static_cast<std::size_t>(i)];
        // Each chunk is decoded with its own list of entities, so the two sides may hold their
        // units in different orders.
        const auto block = [&](const Chunk& chunk) { return DecodeBlock(type, chunk.entities(), chunk.components(i)); };
        const std::string name = fmt::format("{}{}", type.Name, type.IsBuffer ? " [Buffer]" : "");
        if (ReportBlockDifferences(type, block(recorded), block(runtime)))
            Log::Error("{}: found differences.", name);
        else
            Log::Info("{}: no change.", name);
    }
}

} // namespace

void ReportSnapshotDifferences(const FrameSnapshot& recorded, const FrameSnapshot& runtime)
{
    if (recorded.chunks_size() != 1 || runtime.chunks_size() != 1)
        throw std::runtime_error("Snapshot has an unexpected number of chunks.");
    ReportDataChunkDifferences(recorded.chunks(0), runtime.chunks(0));
}

} // namespace ZEVO::Engine::Simulation
