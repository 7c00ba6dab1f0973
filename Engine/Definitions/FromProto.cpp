// Copies protocol-buffer messages into native records, field by field: in the record's order, depth first, each record
// placed before its children and a list's block at its full size before its items. A present 0 is set, an empty list
// has no capacity and an empty map no header; an enumeration number is kept as it is, named or not.

#include "Engine/Definitions/FromProto.h"

#include "Engine/Native/Reflection/RecordAccess.h"
#include "Engine/Proto/Reflection.h"

#include <google/protobuf/message.h>

#include <cstring>

namespace ZEVO::Engine::Native {

namespace {

/// Writes one value to its place in a record or a list.
struct ValueStore {
    NativeArena& Arena;
    void* Place;
    const NativeMessageDescriptor* MessageType = nullptr;

    void operator()(std::string_view text) const { *static_cast<NativeString*>(Place) = NativeString(Arena, text); }

    void operator()(const Proto::Message* message) const
    {
        CopyFromProto(AllocateRecord(Arena, *static_cast<BlockPointer*>(Place), *MessageType), *MessageType, *message);
    }

    template <typename Number>
    void operator()(Number number) const
    {
        std::memcpy(Place, &number, sizeof number);
    }
};

void StoreEntry(NativeArena& arena, StoredMap::KeyValuePair& pair, const NativeFieldDescriptor& field,
                const Proto::Message& entry)
{
    const google::protobuf::Descriptor& type = *entry.GetDescriptor();
    std::visit(ValueStore{arena, &pair.Key}, Proto::GetValue(entry, *type.map_key()));
    std::visit(ValueStore{arena, &pair.Value, field.ValueMessageType}, Proto::GetValue(entry, *type.map_value()));
}

void CopyCollection(UntypedRecord record, const NativeFieldDescriptor& field, std::span<const Proto::FieldValue> items)
{
    if (field.IsMap && items.empty())
        return;

    NativeArena& arena = record.Arena();
    const ElementLayout element = ElementLayoutOf(field);
    const int count = static_cast<int>(items.size());
    const auto header = NativeListHeader::Create(arena, element, count);
    MemberAt<NativePointer<NativeListHeader>>(record, field.Offset) = header;
    // Sized before it is filled, so that a conversion that fails part way leaves null elements behind it.
    header.Resolve(arena).Resize(arena, element, count);
    std::uint8_t* const elements = header.Resolve(arena).Elements(arena, element);

    for (int i = 0; i < count; ++i) {
        void* place = elements + std::ptrdiff_t{i} * element.Size;
        const Proto::FieldValue& item = items[i];
        if (field.IsMap)
            StoreEntry(arena, *static_cast<StoredMap::KeyValuePair*>(place), field,
                       *std::get<const Proto::Message*>(item));
        else
            std::visit(ValueStore{arena, place, field.MessageType}, item);
    }
}

} // namespace

void CopyFromProto(UntypedRecord record, const NativeMessageDescriptor& type, const google::protobuf::Message& proto)
{
    if (proto.GetDescriptor()->full_name() != type.FullName)
        ThrowInvalidCast(type.FullName);

    for (const NativeFieldDescriptor& field : type.Fields) {
        const Proto::Field& source = *proto.GetDescriptor()->FindFieldByNumber(field.Number);
        if (source.is_repeated()) {
            CopyCollection(record, field, Proto::GetElements(proto, source));
        } else if (proto.GetReflection()->HasField(proto, &source)) {
            MarkSet(record, field);
            const ValueStore store{record.Arena(), &MemberAt<std::uint8_t>(record, field.Offset), field.MessageType};
            std::visit(store, Proto::GetValue(proto, source));
        }
    }
}

} // namespace ZEVO::Engine::Native
