// Decides whether an image may be read: every pointer checked once for bounds, alignment, list headers, cycles and
// depth (`VerifyImage`).

#include "Engine/Native/Reflection/ImageVerifier.h"

#include "Engine/Native/Reflection/RecordAccess.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace ZEVO::Engine::Native {

namespace {

class Verifier {
public:
    explicit Verifier(NativeArena& arena) : m_arena(arena), m_stepsLeft(StepsPerByte * arena.GetTotalSize()) {}

    void Record(UntypedRecord record, const NativeMessageDescriptor& type)
    {
        const std::uint8_t* address = &record.Value();
        if (std::ranges::find(m_path, address, &Step::Record) != m_path.end())
            throw std::runtime_error("A record contains itself.");
        if (std::ssize(m_path) >= MaxRecordDepth)
            throw std::runtime_error(fmt::format("Records nest more than {} deep.", MaxRecordDepth));

        for (const NativeFieldDescriptor& field : type.Fields) {
            m_path.push_back({address, &type, &field});
            Field(record, field);
            m_path.pop_back();
        }
    }

    /// Where the walk stands, or stood when it threw.
    std::string Location() const
    {
        return fmt::format("{}.{}", m_path.back().Type->FullName, m_path.back().Field->ProtoName);
    }

private:
    /// A tree has fewer pointers than bytes. Only records shared over and over, which would take for ever to walk,
    /// can use this many.
    static constexpr std::int64_t StepsPerByte = 4;

    struct Step {
        const std::uint8_t* Record;
        const NativeMessageDescriptor* Type;
        const NativeFieldDescriptor* Field;
    };

    void Field(UntypedRecord record, const NativeFieldDescriptor& field)
    {
        // No view follows the pointer of a member that is not set, whatever it holds.
        if (!IsSet(record, field))
            return;
        if (field.IsMap) {
            for (const auto& [key, value] : StoredElements<StoredMap::KeyValuePair>(record, field)) {
                String(key);
                Child(value, *field.ValueMessageType);
            }
        } else if (field.IsRepeated) {
            List(record, field);
        } else if (field.FieldType == FieldType::Message) {
            Child(MemberAt<BlockPointer>(record, field.Offset), *field.MessageType);
        } else if (field.FieldType == FieldType::String) {
            String(MemberAt<NativeString>(record, field.Offset));
        }
    }

    void List(UntypedRecord record, const NativeFieldDescriptor& field)
    {
        if (field.FieldType == FieldType::Message) {
            for (const BlockPointer item : StoredElements<BlockPointer>(record, field))
                Child(item, *field.MessageType);
        } else if (field.FieldType == FieldType::String) {
            for (const NativeString item : StoredElements<NativeString>(record, field))
                String(item);
        } else {
            StoredList(record, field).Value().Elements(m_arena, ElementLayoutOf(field));
        }
    }

    /// Called only for a pointer that a view resolves: one of a set field, a list item or a map value.
    void Child(BlockPointer pointer, const NativeMessageDescriptor& type)
    {
        CountStep();
        // The writer gives every such member a record, if only an empty one; a view would throw at this one.
        if (pointer.IsNull())
            throw std::runtime_error("A record that is set is missing.");
        Record(ResolveRecord(m_arena, pointer, type), type);
    }

    void String(NativeString text)
    {
        CountStep();
        text.View(m_arena);
    }

    void CountStep()
    {
        if (--m_stepsLeft < 0)
            throw std::runtime_error("Too many pointers lead to the same records.");
    }

    NativeArena& m_arena;
    std::int64_t m_stepsLeft;
    std::vector<Step> m_path;
};

} // namespace

void VerifyImage(UntypedRecord root, const NativeMessageDescriptor& type)
{
    Verifier verifier(root.Arena());
    try {
        verifier.Record(root, type);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("Damaged data image, at {}: {}", verifier.Location(), error.what()));
    }
}

} // namespace ZEVO::Engine::Native
