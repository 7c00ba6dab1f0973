#pragma once

// Messages to native records, for the packer and tests.

#include "Engine/Native/Views/MessageView.h"

namespace google::protobuf {
class Message;
}

// From protocol-buffer messages, generated or dynamic, to native records. All of these throw for a message of another
// type than the record's.

namespace ZEVO::Engine::Native {

/// Copies the fields that the message sets, and all of its lists. What they point to goes into the record's arena.
void CopyFromProto(UntypedRecord record, const NativeMessageDescriptor& type, const google::protobuf::Message& proto);

/// Replaces a record of the arena: `FromProto(handle.Arena(), message, handle.Value())`. Needs Records.h.
template <typename Record>
void FromProto(NativeArena& arena, const google::protobuf::Message& proto, Record& output)
{
    output = Record();
    CopyFromProto(NativeObject<Record>(output, arena).Untyped(), Record::Descriptor, proto);
}

/// A new record in the arena, seen through a view without a parent.
template <typename View>
View ViewFromProto(NativeArena& arena, const google::protobuf::Message& proto)
{
    const View view(arena);
    CopyFromProto(view.SharedState()->Record, View::Descriptor, proto);
    return view;
}

} // namespace ZEVO::Engine::Native
