#pragma once

// A view of a record over its parent's, and the cache that keeps each field's first read for good.

#include "Engine/Native/Memory/NativeObject.h"
#include "Engine/Native/Reflection/Descriptors.h"
#include "Engine/Native/Views/NativeListView.h"

namespace ZEVO::Engine::Native {

struct MessageList;
struct MessageMap;
struct ViewState;

/// One field's value. The field's descriptor says which member counts; enumerations use `Int32`.
union FieldBits {
    std::uint64_t UInt64;
    std::int64_t Int64;
    std::uint32_t UInt32;
    std::int32_t Int32;
    double Double;
    float Float;
    bool Bool;
    const char16_t* Text;
    ViewState* Child;
    InheritingList* Values;
    MessageList* Messages;
    MessageMap* Map;
};

struct CacheSlot {
    FieldBits Bits;
    std::int32_t TextLength;
    bool Filled;

    NativeStringView String() const { return NativeStringView({Bits.Text, static_cast<std::size_t>(TextLength)}); }
};

/// What all copies of a view share. It lies in the view's arena, directly followed by its cache slots.
struct ViewState {
    const NativeMessageDescriptor* Type;
    UntypedRecord Record;
    ViewState* Parent;
    NativeArena* Arena;

    CacheSlot& Slot(int index) { return reinterpret_cast<CacheSlot*>(this + 1)[index]; }
};

/// A definition view of any message, and the base of the generated ones: an own record laid over a parent view. A
/// field reads as the own record's value if it sets one, else as the parent's, else as the default.
///
/// A view is one pointer; copies share everything. Each field is worked out on its first read and never again, so a
/// later write to a parent does not reach a child that has already read. Even reads allocate: use one thread at a
/// time, and do not let a view outlive its arena, its record or its parent.
class MessageView {
public:
    /// The null view. Reading through it throws.
    MessageView() = default;
    explicit MessageView(ViewState* state) : m_state(state) {}

    /// The cache and all child views go into `arena`, and so does an empty own record when `value` is null.
    MessageView(NativeArena& arena, const NativeMessageDescriptor& type, UntypedRecord value, MessageView parent);

    bool IsNull() const { return m_state.IsNull(); }

    /// Whether both are copies of one view.
    bool IsSameView(MessageView other) const { return m_state.Address() == other.m_state.Address(); }

    const NativeMessageDescriptor& ViewType() const { return *m_state->Type; }
    NativeArena& ViewArena() const { return *m_state->Arena; }
    MessageView ParentView() const { return MessageView(m_state->Parent); }

    /// The typed view. Throws for a view of another message; a null view stays null.
    template <typename View>
    View As() const
    {
        if (!IsNull() && m_state->Type != &View::Descriptor)
            ThrowInvalidCast(View::Descriptor.FullName);
        return View(m_state.Address());
    }

    /// Turns the names in this view and in its sub-messages into the ids that `XId` and `XIds` give. Until then they
    /// are 0 and empty. Ids are never inherited: each view resolves the name that it reads.
    void ResolveReferences(IReferenceResolver& resolver) const;

    // Access by position in the descriptor's fields, for generated accessors and for reflection. Nothing is checked.

    const CacheSlot& ReadField(int index) const
    {
        const CacheSlot& slot = m_state->Slot(index);
        return slot.Filled ? slot : FillSlot(index);
    }

    void WriteField(int index, FieldBits value);
    void WriteField(int index, NativeStringView text);
    void WriteField(int index, std::string_view utf8);

    /// Whether a layer sets the field or, for a member of a oneof, whether it is the selected one.
    bool IsFieldSet(int index) const;

    /// The number of the member selected by the nearest layer that selects one, or 0.
    int ReadCase(int caseOffset) const;

    FieldBits ReadId(int slot) const { return m_state->Slot(slot).Bits; }
    ViewState* SharedState() const { return m_state.Address(); }

private:
    const CacheSlot& FillSlot(int index) const;

    RawPointer<ViewState> m_state;
};

} // namespace ZEVO::Engine::Native
