// Decides a record's layout: fields in declaration order, a slot for each oneof member, the oneof cases, the has-flags
// and natural alignment (`LayOut`).

#include "Tools/ViewGenerator/Schema.h"

#include <algorithm>

namespace ZEVO::Tools::Schema {

namespace {

int RoundUp(int value, int alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

} // namespace

void LayOut(Message& message)
{
    int end = 0;
    const auto place = [&](FieldType storedAs) {
        const int alignment = Engine::Native::StoredAlignment(storedAs);
        const int offset = RoundUp(end, alignment);
        end = offset + Engine::Native::StoredSize(storedAs);
        message.Alignment = std::max(message.Alignment, alignment);
        return offset;
    };

    // A list or a map is one pointer, like a message.
    for (Field& field : message.Fields)
        field.Offset = place(field.IsCollection() ? FieldType::Message : field.Type);
    for (Oneof& oneof : message.Oneofs)
        oneof.CaseOffset = place(FieldType::Int32);
    for (Field& field : message.Fields) {
        if (field.IsScalar() && field.Oneof == None)
            field.HasOffset = place(FieldType::Bool);
    }
    message.Size = std::max(RoundUp(end, message.Alignment), 1);

    message.SlotCount = static_cast<int>(message.Fields.size());
    for (Field& field : message.Fields) {
        if (!field.ReferenceCategory.empty())
            field.IdSlot = message.SlotCount++;
    }
}

} // namespace ZEVO::Tools::Schema
