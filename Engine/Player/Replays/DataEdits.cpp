// Decides which of the merged data's fields the game changed, and writes them back into a replay's data; see
// DataEdits.h.
#include "Engine/Player/Replays/DataEdits.h"

#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/data_file.view.h"
#include "Engine/Native/Reflection/RecordAccess.h"
#include "Engine/Native/Views/MessageCollections.h"

#include <cstring>

namespace ZEVO::Engine::Player {

using namespace Native;
using Platform::Json;

namespace {

using MessageListView = NativeMessageListView<MessageView>;
using MessageMapView = NativeMessageMapView<MessageView>;

/// An item that was added to a list has no namesake in the modules, so it is captured with all that it inherits.
enum class Extent { Written, Whole };

/// Numbers travel as their bits, which keeps every float exact.
Json BitsOf(const void* value, const NativeFieldDescriptor& field)
{
    // Starts at zero because `StoredSize` may cover fewer than eight bytes, and the rest must not
    // hold chance values. On a little-endian machine the float 1.5 travels as 1069547520.
    std::int64_t bits = 0;
    std::memcpy(&bits, value, StoredSize(field.FieldType));
    return bits;
}

// The counterpart of `BitsOf`. A bool is brought back to exactly 0 or 1, as other values are not
// valid in its storage; other kinds keep their bits untouched.
FieldBits ToBits(const Json& value, const NativeFieldDescriptor& field)
{
    return {.Int64 = field.FieldType == FieldType::Bool ? value.AsInt64() != 0 : value.AsInt64()};
}

// Declared ahead because messages nest: `CaptureField` comes back here for sub-messages, list
// items and map entries.
Json Capture(MessageView view, Extent extent);

// Lists of plain values are stored whole, because `ApplyValues` clears the list before it fills
// it.
Json CaptureValues(InheritingList* list, const NativeFieldDescriptor& field)
{
    Json values = Json::Array();
    for (int i = 0; i < InheritingList::Count(list); ++i) {
        values.Append(field.FieldType == FieldType::String ? Json(NativeStringListView(list)[i].ToString())
                                                           : BitsOf(&InheritingList::Locate(list, i).Value(), field));
    }
    return values;
}

// Items are matched with the parent's by position. With two items in the parent and three here,
// items 0 and 1 give their changes and item 2 is taken whole. An item without changes still adds
// an empty object, so the positions hold when the edits are applied. Without a parent, or under
// `Whole`, the inherited count is 0 and the full list is taken whole.
Json CaptureMessages(MessageView view, int index, Extent extent)
{
    const MessageView parent = view.ParentView();
    const bool inherits = extent == Extent::Written && !parent.IsNull();
    const int inherited = inherits ? MessageListView(parent.ReadField(index).Bits.Messages).Count() : 0;
    const MessageListView list(view.ReadField(index).Bits.Messages);
    Json items = Json::Array();
    for (int i = 0; i < list.Count(); ++i)
        items.Append(Capture(list[i], i < inherited ? Extent::Written : Extent::Whole));
    return items;
}

// Maps become objects by key, lists become arrays, and sub-messages become nested objects. `IsMap`
// is tested first because `Apply` treats maps as fields of type `Message` too.
Json CaptureField(MessageView view, int index, Extent extent)
{
    const NativeFieldDescriptor& field = view.ViewType().Fields[index];
    const CacheSlot& slot = view.ReadField(index);
    if (field.IsMap) {
        Json entries = Json::Object();
        for (const auto [key, value] : MessageMapView(slot.Bits.Map))
            entries[key.ToString()] = Capture(value, extent);
        return entries;
    }
    if (field.FieldType == FieldType::Message)
        return field.IsRepeated ? CaptureMessages(view, index, extent) : Capture(MessageView(slot.Bits.Child), extent);
    if (field.IsRepeated)
        return CaptureValues(slot.Bits.Values, field);
    return field.FieldType == FieldType::String ? Json(slot.String().ToString()) : BitsOf(&slot.Bits, field);
}

// A list or map counts as changed once it was read, since an edit inside it leaves no mark on the
// field itself. Under `Written`, a field with a setter is looked up in the message's own record,
// so a value that is merely inherited is left out. One without a setter must be both read and set.
bool IsCaptured(MessageView view, int index, Extent extent)
{
    const NativeFieldDescriptor& field = view.ViewType().Fields[index];
    ViewState& state = *view.SharedState();
    // Whatever is changed through a list or a sub-message has been read first.
    const bool wasRead = state.Slot(index).Filled;
    if (field.IsRepeated || field.IsMap)
        return wasRead || (extent == Extent::Whole && view.IsFieldSet(index));
    if (extent == Extent::Whole)
        return view.IsFieldSet(index);
    return field.HasSetter() ? IsSet(state.Record, field) : wasRead && view.IsFieldSet(index);
}

Json Capture(MessageView view, Extent extent)
{
    Json edits = Json::Object();
    for (int index = 0; index < std::ssize(view.ViewType().Fields); ++index) {
        // The test must come before `CaptureField`, whose `ReadField` fills the slot and would
        // make the field look as if the game had read it.
        if (IsCaptured(view, index, extent))
            edits[view.ViewType().Fields[index].JsonName] = CaptureField(view, index, extent);
    }
    return edits;
}

// Must return the descriptor inside `Fields`, not a copy, because `Apply` works out the field's
// index from its address.
const NativeFieldDescriptor& FieldNamed(const NativeMessageDescriptor& type, const std::string& name)
{
    if (const NativeFieldDescriptor* field = type.FindField(name))
        return *field;
    throw std::runtime_error("The recorded definitions change an unknown field: " + name);
}

void Apply(const Json& edits, MessageView view);

// Replaces the list as a whole: if it holds 1, 2, 3 and the recording has 1, 3, the result is 1,
// 3. An empty array empties it.
void ApplyValues(const Json& values, InheritingList* list, const NativeFieldDescriptor& field)
{
    list->Clear();
    for (const Json& value : values.Items()) {
        if (field.FieldType == FieldType::String) {
            NativeStringListView(list).Add(value.AsString());
        } else {
            const FieldBits bits = ToBits(value, field);
            std::memcpy(&list->Append().Value(), &bits, StoredSize(field.FieldType));
        }
    }
}

void ApplyMessage(const Json& edits, MessageView view, int index)
{
    const NativeFieldDescriptor& field = view.ViewType().Fields[index];
    if (field.IsMap) {
        for (const auto& [key, entry] : edits.Members()) {
            if (const MessageView value = MessageMapView(view.ReadField(index).Bits.Map).Find(key); !value.IsNull())
                Apply(entry, value);
        }
    } else if (field.IsRepeated) {
        MessageListView list(view.ReadField(index).Bits.Messages);
        // `i` rises by one, so one `Add` is enough to make `list[i]` exist. With two items in the
        // list and three edits, the new one is added at i = 2. It has nothing to inherit from, so
        // its edit has to carry its whole content.
        for (int i = 0; i < std::ssize(edits.Items()); ++i) {
            if (i == list.Count())
                list.Add(MessageView(view.ViewArena(), *field.MessageType, {}, {}));
            Apply(edits.Items()[i], list[i]);
        }
    } else {
        // A oneof member that is not chosen has no record to write into. It is allocated and
        // marked before `ReadField`, so that the child read below is the new one. With an empty
        // edit, this step alone restores the choice.
        if (const UntypedRecord record = view.SharedState()->Record; field.IsInOneof() && !view.IsFieldSet(index)) {
            AllocateRecord(record.Arena(), MemberAt<BlockPointer>(record, field.Offset), *field.MessageType);
            MarkSet(record, field);
        }
        Apply(edits, MessageView(view.ReadField(index).Bits.Child));
    }
}

// Fields that the edits don't name keep their merged values. `Message` is tested before
// `IsRepeated` because `ApplyValues` handles strings and plain bytes, not lists of messages.
void Apply(const Json& edits, MessageView view)
{
    for (const auto& [name, edit] : edits.Members()) {
        const NativeFieldDescriptor& field = FieldNamed(view.ViewType(), name);
        // The distance from the start of `Fields`: the third field gives 2, the index that
        // `ReadField` and `WriteField` expect.
        const auto index = static_cast<int>(&field - view.ViewType().Fields.data());
        if (field.FieldType == FieldType::Message)
            ApplyMessage(edit, view, index);
        else if (field.IsRepeated)
            ApplyValues(edit, view.ReadField(index).Bits.Values, field);
        else if (field.FieldType == FieldType::String)
            view.WriteField(index, std::string_view(edit.AsString()));
        else
            view.WriteField(index, ToBits(edit, field));
    }
}

} // namespace

// For a kind kept in a table the result goes from kind to definition name to fields; for settings,
// from kind straight to fields. Because lists count once read, calling this later, after more has
// been read, can make the result larger.
Json CaptureDataEdits(const NativeDataFile& file)
{
    Json edits = Json::Object();
    for (const NativeFieldDescriptor& field : Views::DataFile::Descriptor.Fields) {
        // Only editors read the folders, so they are not merged.
        if (field.JsonName == "folders")
            continue;
        const NativeDataFile::Member member = file.Get(field);
        if (!member.Table) {
            if (Json settings = Capture(member.Settings, Extent::Written); settings.Size() > 0)
                edits[field.JsonName] = std::move(settings);
            continue;
        }
        for (const DefinitionTable::Entry& entry : member.Table->Entries()) {
            // The first definition with edits creates the object of its kind, so a kind without
            // any does not appear.
            if (Json definition = Capture(entry.View, Extent::Written); definition.Size() > 0)
                edits[field.JsonName][entry.Name] = std::move(definition);
        }
    }
    return edits;
}

// `file` must hold the same definitions as the captured one, since the edits are differences and
// list positions refer to its items. A field or definition that it lacks throws, and what was
// applied before that stays in `file`.
void ApplyDataEdits(const Json& edits, NativeDataFile& file)
{
    for (const auto& [kind, edit] : edits.Members()) {
        const NativeDataFile::Member member = file.Get(FieldNamed(Views::DataFile::Descriptor, kind));
        if (!member.Table) {
            Apply(edit, member.Settings);
            continue;
        }
        for (const auto& [name, definition] : edit.Members()) {
            const MessageView view = member.Table->Find(name);
            if (view.IsNull())
                throw std::runtime_error("The recorded definitions change an unknown definition: " + name);
            Apply(definition, view);
        }
    }
}

} // namespace ZEVO::Engine::Player
