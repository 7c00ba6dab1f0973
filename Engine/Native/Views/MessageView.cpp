// Decides what a view reads: the nearest layer's value or the default (`FieldReader::Scalar`), sub-messages merged
// field by field, oneofs, lists and maps, and references resolved to ids.
//
// A oneof's case is the own record's when not 0, else the nearest parent's, walked anew on every call, and `None` when
// no layer selects one; only the selected member reads as set. A message member is the own record only when the own
// case is its number, else an empty record in the view's arena; its parent is the parent's same member while the own
// case is 0 or equals the parent's, so a mover of another kind than its parent starts from that kind's defaults. A
// number or text member reads the own value when the own case is its number, else 0, false or the null text without
// asking the parent; with own case 0 it reads the parent's; writing one sets the own case. A write goes to the own
// record and its has-flag, and to this view's cache only: a view that read the field before keeps the old value. A
// null text is stored as an empty string, which counts as set.
//
// `ResolveReferences` walks the fields in schema order: a single name only when a layer sets it, a list of names
// always (the parent's first; an empty one gives an empty id list and no look-up), a sub-message only when set, a oneof
// member only when selected, a message list item by item, and the `resolve_always` names last, even unset. Nothing is
// caught, so a resolver's throw leaves the later ids unwritten.

#include "Engine/Native/Views/MessageView.h"

#include "Engine/Native/Reflection/RecordAccess.h"
#include "Engine/Native/Views/MessageCollections.h"
#include "Platform/Core/Text.h"

#include <cstring>

namespace ZEVO::Engine::Native {

namespace {

CacheSlot SlotOf(FieldBits bits)
{
    return {.Bits = bits, .Filled = true};
}

CacheSlot SlotOf(NativeStringView text)
{
    return {.Bits = {.Text = text.Units().data()}, .TextLength = text.Length(), .Filled = true};
}

/// Works out one field of one view, for its first read.
class FieldReader {
public:
    FieldReader(ViewState& view, int index)
        : m_view(view), m_parent(view.Parent), m_index(index), m_field(view.Type->Fields[index])
    {}

    CacheSlot Read() const
    {
        if (m_field.IsMap)
            return SlotOf({.Map = Map()});
        if (m_field.FieldType != FieldType::Message)
            return m_field.IsRepeated ? SlotOf({.Values = Values()}) : Scalar();
        if (m_field.IsRepeated)
            return SlotOf({.Messages = Messages()});
        return SlotOf({.Child = (m_field.IsInOneof() ? OneofMember() : SubMessage()).SharedState()});
    }

private:
    CacheSlot Scalar() const
    {
        if (IsSet(m_view.Record, m_field))
            return OwnScalar();
        // A record that selects any member of a oneof inherits none of them.
        if (m_parent.IsNull() || (m_field.IsInOneof() && OwnCase() != 0))
            return DefaultScalar();
        return m_parent.ReadField(m_index);
    }

    CacheSlot OwnScalar() const
    {
        if (m_field.FieldType == FieldType::String)
            return SlotOf(Own<NativeString>().View(RecordArena()));
        if (m_field.FieldType == FieldType::Bool)
            return SlotOf({.Bool = Own<std::uint8_t>() != 0});
        FieldBits bits{};
        std::memcpy(&bits, &Own<std::uint8_t>(), StoredSize(m_field.FieldType));
        return SlotOf(bits);
    }

    CacheSlot DefaultScalar() const
    {
        const double number = m_field.DefaultNumber;
        switch (m_field.FieldType) {
        case FieldType::String:
            return SlotOf(NativeStringView(m_field.DefaultText));
        case FieldType::Bool:
            return SlotOf({.Bool = number != 0});
        case FieldType::Double:
            return SlotOf({.Double = number});
        case FieldType::Float:
            return SlotOf({.Float = static_cast<float>(number)});
        default:
            // Little-endian, so the narrower integers read their value from the low bytes.
            return SlotOf({.Int64 = static_cast<std::int64_t>(number)});
        }
    }

    MessageView SubMessage() const
    {
        // The child always gets a record inside the own one, so that writes through it stay out of the parent.
        const NativeMessageDescriptor& type = *m_field.MessageType;
        BlockPointer& pointer = Own<BlockPointer>();
        if (pointer.IsNull())
            AllocateRecord(RecordArena(), pointer, type);
        const bool inherits = !m_parent.IsNull() && m_parent.IsFieldSet(m_index);
        return NewView(type, ResolveRecord(RecordArena(), pointer, type), inherits ? Inherited().Child : nullptr);
    }

    MessageView OneofMember() const
    {
        const NativeMessageDescriptor& type = *m_field.MessageType;
        const bool inherits =
            !m_parent.IsNull() && (OwnCase() == 0 || OwnCase() == m_parent.ReadCase(m_field.CaseOffset));
        UntypedRecord record;
        if (OwnCase() == m_field.Number)
            record = ResolveRecord(RecordArena(), Own<BlockPointer>(), type);
        return NewView(type, record, inherits ? Inherited().Child : nullptr);
    }

    InheritingList* Values() const
    {
        const InheritingList* inherited = Inherited().Values;
        const NativeObject<NativeListHeader> own = StoredList(m_view.Record, m_field);
        if (m_field.FieldType == FieldType::String)
            return InheritingList::OfStrings(*m_view.Arena, own, inherited);
        const ElementLayout element = ElementLayoutOf(m_field);
        return InheritingList::OfValues(*m_view.Arena, element.Size, element.Alignment, own, inherited);
    }

    MessageList* Messages() const
    {
        const NativeMessageDescriptor& type = *m_field.MessageType;
        const NativeMessageListView<MessageView> inherited(Inherited().Messages);
        const std::span own = StoredElements<BlockPointer>(m_view.Record, m_field);

        MessageList* list = MessageList::Create(*m_view.Arena, type, inherited.Count() + static_cast<int>(own.size()));
        for (const MessageView item : inherited)
            list->Add(NewView(type, {}, item.SharedState()));
        for (const BlockPointer item : own)
            list->Add(NewView(type, ResolveRecord(RecordArena(), item, type), nullptr));
        return list;
    }

    MessageMap* Map() const
    {
        const NativeMessageDescriptor& type = *m_field.ValueMessageType;
        const NativeMessageMapView<MessageView> inherited(Inherited().Map);
        const std::span own = StoredElements<StoredMap::KeyValuePair>(m_view.Record, m_field);

        const int capacity = static_cast<int>(own.size()) + (inherited.Empty() ? 0 : inherited.Count());
        MessageMap* map = MessageMap::Create(*m_view.Arena, capacity);
        for (const auto& [key, pointer] : own) {
            const MessageView value = NewView(type, ResolveRecord(RecordArena(), pointer, type), nullptr);
            map->Entries[map->Count++] = {key.View(RecordArena()), value.SharedState()};
        }
        for (const auto [key, value] : inherited) {
            if (!map->Find(key))
                map->Entries[map->Count++] = {key, NewView(type, {}, value.SharedState()).SharedState()};
        }
        return map;
    }

    template <typename T>
    T& Own() const
    {
        return MemberAt<T>(m_view.Record, m_field.Offset);
    }

    int OwnCase() const { return MemberAt<std::int32_t>(m_view.Record, m_field.CaseOffset); }
    NativeArena& RecordArena() const { return m_view.Record.Arena(); }

    /// Whatever the parent builds for this goes into the parent's arena, which may well outlive ours.
    FieldBits Inherited() const { return m_parent.IsNull() ? FieldBits{} : m_parent.ReadField(m_index).Bits; }

    MessageView NewView(const NativeMessageDescriptor& type, UntypedRecord record, ViewState* parent) const
    {
        return {*m_view.Arena, type, record, MessageView(parent)};
    }

    ViewState& m_view;
    MessageView m_parent;
    int m_index;
    const NativeFieldDescriptor& m_field;
};

void ResolveName(MessageView view, int index, IReferenceResolver& resolver)
{
    const NativeFieldDescriptor& field = view.ViewType().Fields[index];
    FieldBits& id = view.SharedState()->Slot(field.IdSlot).Bits;
    if (field.IsRepeated) {
        const NativeStringListView names(view.ReadField(index).Bits.Values);
        id.Values = ResolveReferences(resolver, field.ReferenceCategory, names, view.ViewArena()).Container();
    } else if (field.ResolveAlways || view.IsFieldSet(index)) {
        id.Int32 = resolver.Resolve(field.ReferenceCategory, view.ReadField(index).String());
    }
}

void ResolveChildren(MessageView view, int index, IReferenceResolver& resolver)
{
    if (view.ViewType().Fields[index].IsRepeated) {
        for (const MessageView item : NativeMessageListView<MessageView>(view.ReadField(index).Bits.Messages))
            item.ResolveReferences(resolver);
    } else if (view.IsFieldSet(index)) {
        MessageView(view.ReadField(index).Bits.Child).ResolveReferences(resolver);
    }
}

} // namespace

MessageView::MessageView(NativeArena& arena, const NativeMessageDescriptor& type, UntypedRecord value,
                         MessageView parent)
{
    if (!parent.IsNull() && &parent.ViewType() != &type)
        ThrowInvalidCast(type.FullName);
    if (value.IsNull()) {
        BlockPointer pointer;
        value = AllocateRecord(arena, pointer, type);
    }
    const int size = static_cast<int>(sizeof(ViewState) + type.SlotCount * sizeof(CacheSlot));
    m_state =
        new (arena.AllocateMemory(size, alignof(ViewState))) ViewState{&type, value, parent.SharedState(), &arena};
}

void MessageView::ResolveReferences(IReferenceResolver& resolver) const
{
    const std::span fields = ViewType().Fields;
    const int count = static_cast<int>(fields.size());
    for (int i = 0; i < count; ++i) {
        if (fields[i].MessageType)
            ResolveChildren(*this, i, resolver);
        else if (fields[i].IdSlot != NativeFieldDescriptor::None && !fields[i].ResolveAlways)
            ResolveName(*this, i, resolver);
    }
    for (int i = 0; i < count; ++i) {
        if (fields[i].ResolveAlways)
            ResolveName(*this, i, resolver);
    }
}

void MessageView::WriteField(int index, FieldBits value)
{
    const NativeFieldDescriptor& field = ViewType().Fields[index];
    std::memcpy(&MemberAt<std::uint8_t>(m_state->Record, field.Offset), &value, StoredSize(field.FieldType));
    MarkSet(m_state->Record, field);
    m_state->Slot(index) = SlotOf(value);
}

void MessageView::WriteField(int index, NativeStringView text)
{
    const NativeFieldDescriptor& field = ViewType().Fields[index];
    const UntypedRecord record = m_state->Record;
    const NativeString stored(record.Arena(), text);
    MemberAt<NativeString>(record, field.Offset) = stored;
    MarkSet(record, field);
    m_state->Slot(index) = SlotOf(stored.View(record.Arena()));
}

void MessageView::WriteField(int index, std::string_view utf8)
{
    WriteField(index, NativeStringView(Platform::ToUtf16(utf8)));
}

bool MessageView::IsFieldSet(int index) const
{
    const NativeFieldDescriptor& field = ViewType().Fields[index];
    if (field.IsInOneof())
        return ReadCase(field.CaseOffset) == field.Number;
    for (const ViewState* layer = m_state.Address(); layer; layer = layer->Parent) {
        if (IsSet(layer->Record, field))
            return true;
    }
    return false;
}

int MessageView::ReadCase(int caseOffset) const
{
    for (const ViewState* layer = &m_state.Value(); layer; layer = layer->Parent) {
        if (const int selected = MemberAt<std::int32_t>(layer->Record, caseOffset))
            return selected;
    }
    return 0;
}

const CacheSlot& MessageView::FillSlot(int index) const
{
    return m_state->Slot(index) = FieldReader(m_state.Value(), index).Read();
}

} // namespace ZEVO::Engine::Native
