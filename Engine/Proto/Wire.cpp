// Decides a message's binary form and its decoding, which merges the repeated keys of ordered maps (`Encode`,
// `Decode`). The nesting limit (100 messages deep) is the message library's own recursion limit; nothing here sets it.

#include "Engine/Proto/Wire.h"

#include <fmt/core.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <stdexcept>
#include <utility>

namespace ZEVO::Engine::Proto {

namespace {

void MergeEqualKeysThroughout(Message& message)
{
    const google::protobuf::Reflection& reflection = *message.GetReflection();
    for (const Field* field : PresentFields(message)) {
        if (!field->message_type() || field->is_map())
            continue;
        if (!field->is_repeated()) {
            MergeEqualKeysThroughout(*reflection.MutableMessage(&message, field));
            continue;
        }
        if (IsMap(*field))
            MergeEqualKeys(message, *field);
        for (int i = 0; i < reflection.FieldSize(message, field); ++i)
            MergeEqualKeysThroughout(*reflection.MutableRepeatedMessage(&message, field, i));
    }
}

} // namespace

Platform::Bytes Encode(const Message& message)
{
    const std::size_t size = message.ByteSizeLong();
    if (!std::in_range<int>(size))
        throw std::runtime_error(fmt::format("The {} message is too large to encode.", message.GetTypeName()));
    Platform::Bytes bytes(size);
    if (size > 0)
        message.SerializeWithCachedSizesToArray(bytes.data());
    return bytes;
}

void Decode(Platform::ByteSpan bytes, Message& message)
{
    if (!std::in_range<int>(bytes.size()) || !message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
        throw std::runtime_error(fmt::format("The data is not a valid {} message.", message.GetTypeName()));
    MergeEqualKeysThroughout(message);
}

} // namespace ZEVO::Engine::Proto
