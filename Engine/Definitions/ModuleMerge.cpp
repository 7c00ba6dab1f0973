// Decides how modules merge: what a definition inherits from (`Resolver::Resolve`), cycles cut and logged, chains
// longer than `NativeDataFile::MaxParentChain` refused, and the empty layer on top.

#include "Engine/Definitions/ModuleMerge.h"

#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Native/Reflection/RecordAccess.h"
#include "Platform/Core/Log.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <unordered_map>

namespace ZEVO::Engine::Native {

namespace {

// Exactly `MaxParentChain` layers still pass; one more throws, which abandons the whole merge.
void CheckChainLength(std::size_t length, std::string_view what)
{
    if (length > NativeDataFile::MaxParentChain) {
        throw std::runtime_error(
            fmt::format("The parent chain of {} is longer than {} layers.", what, NativeDataFile::MaxParentChain));
    }
}

/// Links the definitions of one kind to what they inherit from.
class Resolver {
public:
    // `parentName` is null for a kind whose definitions cannot name a parent; each name then
    // inherits only from its own earlier definitions.
    Resolver(NativeArena& arena, std::span<const DataModule> modules, const NativeFieldDescriptor& field,
             const NativeFieldDescriptor* parentName)
        : m_arena(arena), m_modules(modules), m_field(field), m_parentName(parentName)
    {}

    DefinitionTable ResolveItems()
    {
        // Every module is gathered before anything is resolved, so a definition in module 0 can
        // name a parent that only module 2 defines.
        for (int i = 0; i < std::ssize(m_modules); ++i)
            Gather(i);

        std::vector<DefinitionTable::Entry> entries;
        for (const std::string& name : m_names) {
            Definition& last = *m_last.at(name);
            // Only the last definition of a name starts a resolve. An earlier one is resolved only
            // if a chain reaches it, so one that is bypassed costs no layer and logs no cycle.
            Resolve(last);
            entries.push_back({name, MessageView(m_arena, Type(), {}, last.Layer), last.ModuleIndex});
        }
        return DefinitionTable(std::move(entries));
    }

private:
    /// One module's definition of one name.
    struct Definition {
        std::string Name;
        int ModuleIndex;
        UntypedRecord Record;

        /// Of the same name, in the nearest earlier module.
        Definition* Earlier;

        /// Null until resolved; then shared by all that inherit from it.
        MessageView Layer;
        // Counts this layer and all those below it; 0 until resolved.
        std::size_t ChainLength = 0;
    };

    const NativeMessageDescriptor& Type() const { return *m_field.ValueMessageType; }

    void Gather(int moduleIndex)
    {
        const UntypedRecord root = m_modules[moduleIndex].Data.Object().Untyped();
        for (const auto& [key, pointer] : StoredElements<StoredMap::KeyValuePair>(root, m_field)) {
            // Loading lets a null name pass, as the empty one.
            const std::string name = key.View(root.Arena()).ToString();
            // The pointer belongs to the module's own arena, not to `m_arena`, which holds the
            // merged layers.
            const UntypedRecord record = ResolveRecord(root.Arena(), pointer, Type());
            Definition*& last = m_last[name];
            if (!last)
                m_names.push_back(name);
            // A name repeated within one module replaces the record in place and keeps `Earlier`,
            // so a definition never inherits from its own duplicate.
            if (last && last->ModuleIndex == moduleIndex)
                last->Record = record;
            else
                last = &m_definitions.emplace_back(Definition{name, moduleIndex, record, last});
        }
    }

    // Resolves the parent first, because a layer takes its parent at construction. A definition
    // that already has a layer returns at once, so shared parents are built once.
    void Resolve(Definition& definition)
    {
        if (!definition.Layer.IsNull())
            return;
        m_visiting.push_back(&definition);
        // Checked before going deeper, so that a long chain throws instead of exhausting the
        // stack.
        CheckChainLength(m_visiting.size(), m_visiting.front()->Name);

        Definition* parent = ParentOf(definition);
        if (parent)
            Resolve(*parent);
        definition.Layer = MessageView(m_arena, Type(), definition.Record, parent ? parent->Layer : MessageView());
        // A chain whose base comes first grows a link at a time, without ever making the path long.
        definition.ChainLength = 1 + (parent ? parent->ChainLength : 0);
        CheckChainLength(definition.ChainLength, definition.Name);
        m_visiting.pop_back();
    }

    // A named parent replaces the earlier definition instead of joining it: if A in module 1 names
    // B, it lies over B's last definition, and A of module 0 drops out of that chain.
    Definition* ParentOf(const Definition& definition) const
    {
        Definition* named = NamedParentOf(definition);
        // `Earlier` needs no cycle check: it is reached only through the next definition of its
        // name, which a cycle would meet first.
        if (!named)
            return definition.Earlier;
        // The path already ends with `definition`, so one that names itself is caught too. If A
        // names B and B names A, resolving A first leaves B without a parent and A over B.
        const auto cycleStart = std::ranges::find(m_visiting, named);
        if (cycleStart == m_visiting.end())
            return named;

        std::string path;
        for (const Definition* step : std::span(cycleStart, m_visiting.end()))
            path += Label(*step) + " => ";
        Platform::Log::Error("Found circular dependency: {} => {}.", path, Label(*named));
        Platform::Log::Error("{}'s parent {} is ignored due to circular dependency.", Label(definition), named->Name);
        return nullptr;
    }

    Definition* NamedParentOf(const Definition& definition) const
    {
        const UntypedRecord record = definition.Record;
        // An unset name is empty whatever its bytes hold, and the image's check does not look at them.
        if (!m_parentName || !IsSet(record, *m_parentName))
            return nullptr;
        const NativeStringView name = MemberAt<NativeString>(record, m_parentName->Offset).View(record.Arena());
        // An empty or unknown name counts as no named parent, without a message, and the caller
        // falls back to `Earlier`.
        const auto found = name.Empty() ? m_last.end() : m_last.find(name.ToString());
        return found == m_last.end() ? nullptr : found->second;
    }

    std::string Label(const Definition& definition) const
    {
        return definition.Name + "@" + m_modules[definition.ModuleIndex].Name;
    }

    NativeArena& m_arena;
    std::span<const DataModule> m_modules;
    const NativeFieldDescriptor& m_field;
    const NativeFieldDescriptor* m_parentName;

    // A deque, since `m_last` and `Earlier` point into it and appending must not move its
    // elements.
    std::deque<Definition> m_definitions;
    std::vector<std::string> m_names;
    std::unordered_map<std::string, Definition*> m_last;
    // The path from the definition asked for down to the one being resolved.
    std::vector<const Definition*> m_visiting;
};

} // namespace

// Each module that sets the field lies over the earlier ones; the others add no layer. With
// modules 0 and 2 set, 2 lies over 0 and the length is 2.
MessageView MergeSettings(NativeArena& arena, std::span<const DataModule> modules, const NativeFieldDescriptor& field)
{
    const NativeMessageDescriptor& type = *field.MessageType;
    MessageView layer;
    std::size_t length = 0;
    for (const DataModule& module : modules) {
        const UntypedRecord root = module.Data.Object().Untyped();
        if (!IsSet(root, field))
            continue;
        CheckChainLength(++length, field.JsonName);
        layer = {arena, type, ResolveRecord(root.Arena(), MemberAt<BlockPointer>(root, field.Offset), type), layer};
    }
    return {arena, type, {}, layer};
}

DefinitionTable MergeDefinitions(NativeArena& arena, std::span<const DataModule> modules,
                                 const NativeFieldDescriptor& field, const NativeFieldDescriptor* parentName)
{
    return Resolver(arena, modules, field, parentName).ResolveItems();
}

} // namespace ZEVO::Engine::Native
