#pragma once

#include "Engine/Native/Memory/NativeList.h"
#include "Engine/Native/Memory/NativeObject.h"
#include "Engine/Native/Reflection/Descriptors.h"

// Reading and writing a record's members through its descriptor, without inheritance.

namespace ZEVO::Engine::Native {

using StoredMap = NativeMap<NativeString, BlockPointer>;

template <typename T>
T& MemberAt(UntypedRecord record, int offset)
{
    return *reinterpret_cast<T*>(&record.Value() + offset);
}

inline ElementLayout ElementLayoutOf(const NativeFieldDescriptor& field)
{
    if (field.IsMap)
        return LayoutOf<StoredMap::KeyValuePair>;
    return {StoredSize(field.FieldType), StoredAlignment(field.FieldType)};
}

inline UntypedRecord ResolveRecord(NativeArena& arena, BlockPointer pointer, const NativeMessageDescriptor& type)
{
    return {*pointer.ResolvePointer(arena, type.RecordSize, type.RecordAlignment), arena};
}

/// Places an empty record and points `reference` at it.
inline UntypedRecord AllocateRecord(NativeArena& arena, BlockPointer& reference, const NativeMessageDescriptor& type)
{
    reference = arena.AllocateBlock(type.RecordSize, type.RecordAlignment);
    return ResolveRecord(arena, reference, type);
}

/// Whether this very record sets the field. A list or a map counts once it has a header.
inline bool IsSet(UntypedRecord record, const NativeFieldDescriptor& field)
{
    if (field.IsInOneof())
        return MemberAt<std::int32_t>(record, field.CaseOffset) == field.Number;
    if (field.HasOffset != NativeFieldDescriptor::None)
        return MemberAt<std::uint8_t>(record, field.HasOffset) != 0;
    return !MemberAt<BlockPointer>(record, field.Offset).IsNull();
}

/// Raises the field's has-flag, or selects it in its oneof.
inline void MarkSet(UntypedRecord record, const NativeFieldDescriptor& field)
{
    if (field.IsInOneof())
        MemberAt<std::int32_t>(record, field.CaseOffset) = field.Number;
    else if (field.HasOffset != NativeFieldDescriptor::None)
        MemberAt<std::uint8_t>(record, field.HasOffset) = 1;
}

/// The header of a repeated or map field, or null when it has none.
inline NativeObject<NativeListHeader> StoredList(UntypedRecord record, const NativeFieldDescriptor& field)
{
    const auto pointer = MemberAt<NativePointer<NativeListHeader>>(record, field.Offset);
    if (pointer.IsNull())
        return {};
    return {pointer.Resolve(record.Arena()), record.Arena()};
}

/// The elements of a repeated or map field; none when it has no header.
template <typename T>
std::span<T> StoredElements(UntypedRecord record, const NativeFieldDescriptor& field)
{
    const auto list = MemberAt<NativeList<T>>(record, field.Offset);
    return list.IsNull() ? std::span<T>() : list.GetAccessor(record.Arena());
}

} // namespace ZEVO::Engine::Native
