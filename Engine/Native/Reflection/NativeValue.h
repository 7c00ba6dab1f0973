#pragma once

#include "Engine/Native/Views/MessageCollections.h"

#include <variant>

// Fields and lists for callers that learn their types at run time: data paths, upgrades, scripts.

namespace ZEVO::Engine::Native {

struct EnumValue {
    const NativeEnumDescriptor* Type;
    int Number;

    bool operator==(const EnumValue&) const = default;
};

class UntypedListView;
using UntypedMessageList = NativeMessageListView<MessageView>;
using UntypedMessageMap = NativeMessageMapView<MessageView>;

/// Whatever a field can give. Taking one as another type than the field's throws; nothing is converted, except that an
/// enumeration also accepts a plain `std::int32_t`.
using NativeValue =
    std::variant<bool, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double, EnumValue,
                 NativeStringView, MessageView, UntypedListView, UntypedMessageList, UntypedMessageMap>;

/// A repeated field of numbers or strings; see `NativeListView`.
class UntypedListView {
public:
    UntypedListView(InheritingList& list, const NativeFieldDescriptor& field) : m_list(&list), m_field(&field) {}

    const NativeFieldDescriptor& Field() const { return *m_field; }

    int Count() const { return InheritingList::Count(m_list); }
    NativeValue Get(int index) const;
    void Set(int index, const NativeValue& value);
    void Add(const NativeValue& value);
    void Clear() { m_list->Clear(); }

private:
    InheritingList* m_list;
    const NativeFieldDescriptor* m_field;
};

/// What the view's accessor gives, inheritance included. `field` must be one of the view's own descriptor.
NativeValue GetField(MessageView view, const NativeFieldDescriptor& field);

/// What the view's setter does. Throws for a field that has none.
void SetField(MessageView view, const NativeFieldDescriptor& field, const NativeValue& value);

} // namespace ZEVO::Engine::Native
