// Decides how Lua reads and assigns the merged data's records in place (an assigned number takes its field's type in
// `NativeProtoModifier::SetNumber`, Engine/Native/Reflection/NativeProtoModifier.cpp), and that a loan ended makes
// every later use an error; see NativeDataAccess.h.
#include "Game/Shell/Lua/NativeDataAccess.h"

#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/level_settings.view.h"
#include "Engine/Native/Reflection/NativeProtoModifier.h"
#include "Engine/Native/Reflection/NativeValue.h"
#include "Platform/Core/Text.h"
#include "Platform/Lua/Binding.h"

#include <fmt/core.h>

#include <charconv>

namespace ZEVO::Tolvane {

namespace Lua = Platform::Lua;
namespace Native = Engine::Native;

/// The data file behind Lua's values. One that the caller only lends is let go when the loan ends, and every later
/// use is a Lua error rather than a read of freed memory.
class NativeDataFileLease {
public:
    // A null file would count as a loan already ended, so WrapNativeDataFile turns null away
    // beforehand.
    explicit NativeDataFileLease(std::shared_ptr<Native::NativeDataFile> file) : m_file(std::move(file)) {}

    // The gate for the wrappers below: they hold the lease, not the file, and call this before
    // they touch a view or table, often for the throw alone.
    const std::shared_ptr<Native::NativeDataFile>& File() const
    {
        if (!m_file)
            throw Lua::Error("The game data was lent to the game code for one call only, and is gone.");
        return m_file;
    }
    // Empties the one pointer that all wrappers made from this lease share, so Lua values still
    // held by scripts begin to raise errors at once.
    void End() { m_file.reset(); }

private:
    std::shared_ptr<Native::NativeDataFile> m_file;
};

namespace {

using Owner = std::shared_ptr<NativeDataFileLease>;

/// Null for a table without entries, which an empty file may not have made at all.
template <typename T>
const Native::DefinitionTable* TableOf(const Native::Definitions<T>& definitions)
{
    return definitions.Empty() ? nullptr : &definitions.Table();
}

/// Lua hands a number key over as its text. A key of any other kind names nothing.
std::string KeyText(const Lua::Value& key)
{
    // A number key becomes text, so position 2 of a string list arrives as "2" and is parsed again
    // there.
    if (key.IsString())
        return key.AsString();
    if (key.IsNumber())
        return key.ToString();
    throw Lua::Error("Invalid access.");
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because std::tolower is undefined for negative values, which a
               // plain char can hold for bytes above 127.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// One repeated string field of a record.
class StringListWrapper : public Lua::Object {
public:
    // The descriptor is kept by reference and must outlive the wrapper; the view is kept by value.
    StringListWrapper(Owner owner, Native::MessageView view, const Native::NativeFieldDescriptor& field)
        : m_owner(std::move(owner)), m_view(view), m_field(field)
    {}

    std::string TypeName() const override { return "StringListWrapper"; }

    Lua::Value Get(const Lua::Value& key) override
    {
        m_owner->File();
        const std::string text = KeyText(key);
        // The two method names are tested before the key is read as a position. The unnamed first
        // parameter of each function takes the receiver of a colon call such as list:Clear().
        if (text == "Clear")
            return Lua::Function([this](Lua::Value) { List().Clear(); });
        if (text == "Add")
            return Lua::Function([this](Lua::Value, std::string item) {
                // List() is evaluated before the argument, so an ended loan raises its error
                // before the arena is touched.
                List().Add(Native::NativeStringView::From(m_view.ViewArena(), item));
            });
        std::int32_t position = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), position);
        // The whole text has to be a number: "2x" stops at the x and raises, as does a position
        // beyond 32 bits.
        if (error != std::errc() || end != text.data() + text.size())
            throw Lua::Error(fmt::format("'{}' is no position in a string list.", text));
        const Native::UntypedListView list = List();
        // Lua counts from 1, so position 1 reads item 0. Widening first keeps the subtraction from
        // overflowing at the lowest 32-bit value. Position 0 or one past the end gives nil, not an
        // error.
        const std::int64_t index = std::int64_t{position} - 1;
        if (index < 0 || index >= list.Count())
            return {};
        return std::get<Native::NativeStringView>(list.Get(static_cast<int>(index))).ToString();
    }

private:
    Native::UntypedListView List() const
    {
        // Functions handed to Lua come through here when they are called, perhaps long after Get
        // returned, so the lease is checked again. The list is also fetched anew on each use.
        m_owner->File();
        return std::get<Native::UntypedListView>(Native::GetField(m_view, m_field));
    }

    Owner m_owner;
    Native::MessageView m_view;
    const Native::NativeFieldDescriptor& m_field;
};

// Declared ahead because the two classes create each other: a record hands out message lists, and
// a list hands out records. That is also why MessageListWrapper::Get is defined further down.
class NativeProtoWrapper;

/// One repeated message field of a record, read by position from 1.
class MessageListWrapper : public Lua::Object {
public:
    MessageListWrapper(Owner owner, Native::UntypedMessageList list) : m_owner(std::move(owner)), m_list(list) {}

    std::string TypeName() const override { return "MessageListWrapper"; }
    Lua::Value Get(const Lua::Value& key) override;
    std::int64_t Length() override
    {
        m_owner->File();
        return m_list.Count();
    }

private:
    Owner m_owner;
    Native::UntypedMessageList m_list;
};

/// One definition, or one message inside it.
class NativeProtoWrapper : public Lua::Object {
public:
    NativeProtoWrapper(Owner owner, Native::MessageView view) : m_owner(std::move(owner)), m_view(view) {}

    std::string TypeName() const override { return "NativeProtoWrapper"; }

    Lua::Value Get(const Lua::Value& key) override
    {
        // Checked before Field, which already reads the record's type through the view.
        m_owner->File();
        const Native::NativeFieldDescriptor& field = Field(key);
        // Maps are refused before the test for repeated fields, so they get their own message.
        if (field.IsMap)
            throw Lua::Error("Map fields are not supported.");
        if (field.IsRepeated) {
            // Messages and strings are the two element types a list may have; a list of numbers
            // raises an error.
            if (field.FieldType == Native::FieldType::Message)
                return Lua::Value(std::make_shared<MessageListWrapper>(
                    m_owner, std::get<Native::UntypedMessageList>(Native::GetField(m_view, field))));
            // Message lists are read too, so that the game code can walk the data upgrades it applies.
            if (field.FieldType != Native::FieldType::String)
                throw Lua::Error("Only string list is supported.");
            return Lua::Value(std::make_shared<StringListWrapper>(m_owner, m_view, field));
        }
        // The branches narrow the many field types to Lua's few: whole numbers become 64-bit
        // integers, fractional ones doubles, and an enumeration its number. A null message becomes
        // nil, and any other message gets a wrapper on the same lease, so it ends with the loan as
        // well.
        return std::visit(
            [this, &field](const auto& value) -> Lua::Value {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, bool>)
                    return value;
                else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>)
                    return static_cast<std::int64_t>(value);
                else if constexpr (std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::uint64_t>)
                    return static_cast<std::int64_t>(value);
                else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                    return static_cast<double>(value);
                else if constexpr (std::is_same_v<T, Native::EnumValue>)
                    return value.Number;
                else if constexpr (std::is_same_v<T, Native::NativeStringView>)
                    return value.ToString();
                else if constexpr (std::is_same_v<T, Native::MessageView>)
                    return value.IsNull() ? Lua::Value()
                                          : Lua::Value(std::make_shared<NativeProtoWrapper>(m_owner, value));
                else
                    throw Lua::Error(fmt::format("The list {} was read as one value.", field.JsonName));
            },
            Native::GetField(m_view, field));
    }

    void Set(const Lua::Value& key, const Lua::Value& value) override
    {
        m_owner->File();
        const Native::NativeFieldDescriptor& field = Field(key);
        // Lists can still be changed, but through Add and Clear of the string list wrapper, not by
        // assignment.
        if (field.IsMap || field.IsRepeated)
            throw Lua::Error("Map and repeated fields are not supported.");
        // The kinds that need their own handling return or throw here; what is left is treated as
        // a number below.
        switch (field.FieldType) {
        case Native::FieldType::Bool:
            return Native::SetField(m_view, field, value.AsBool());
        case Native::FieldType::String:
            if (!value.IsString())
                throw Lua::Error(fmt::format("Unsupported string value: {}", value.TypeName()));
            // The string is made in the record's own arena, as Add does for list items.
            return Native::SetField(m_view, field,
                                    Native::NativeStringView::From(m_view.ViewArena(), value.AsString()));
        case Native::FieldType::Message:
            throw Lua::Error("Message fields are not supported.");
        default:
            break;
        }
        if (!value.IsNumber())
            throw Lua::Error(fmt::format("Unsupported numeric value: {}", value.TypeName()));
        // The modifier converts for the plain number types and leaves enumerations as they are.
        const std::string name(field.JsonName);
        // The path has a single step. It uses the descriptor's own JsonName, not the key from Lua,
        // so a key in other letter case reaches the same field. The local string must exist for
        // the span to point at.
        Native::BuildModifier(m_view.ViewType(), std::span(&name, 1)).SetNumber(m_view, value.AsNumber());
    }

    // The lease is checked once, on handing the view out. Later use of the view passes no such
    // check, so native callers must not keep it beyond the file's life.
    Native::MessageView View() const
    {
        m_owner->File();
        return m_view;
    }

private:
    // Takes the first field whose name matches without regard to case, so "maxspeed" would find a
    // field "maxSpeed". A miss raises an error, and callers can rely on a valid reference.
    const Native::NativeFieldDescriptor& Field(const Lua::Value& key) const
    {
        const std::string text = KeyText(key);
        const Native::NativeMessageDescriptor& type = m_view.ViewType();
        for (const Native::NativeFieldDescriptor& field : type.Fields) {
            if (SameIgnoringCase(field.JsonName, text))
                return field;
        }
        throw Lua::Error(fmt::format("Field doesn't exist: {} on {}", text, type.FullName));
    }

    Owner m_owner;
    Native::MessageView m_view;
};

Lua::Value MessageListWrapper::Get(const Lua::Value& key)
{
    m_owner->File();
    // Takes integer keys alone; unlike the string list, the text "1" is refused.
    if (key.GetType() != Lua::Type::Integer)
        throw Lua::Error(fmt::format("'{}' is no position in a list.", key.ToString()));
    const std::int64_t index = key.AsInteger() - 1;
    // Position 1 reads message 0, and one past the end gives nil, so a script that counts up until
    // nil stops after the last message.
    if (index < 0 || index >= m_list.Count())
        return {};
    return Lua::Value(std::make_shared<NativeProtoWrapper>(m_owner, m_list[static_cast<int>(index)]));
}

/// The definitions of one kind, by name.
class DictionaryWrapper : public Lua::Object {
public:
    // The table pointer leads into the file and is valid only while the lease holds it. Null
    // stands for a kind without definitions.
    DictionaryWrapper(Owner owner, const Native::DefinitionTable* table) : m_owner(std::move(owner)), m_table(table) {}

    std::string TypeName() const override { return "DictionaryWrapper"; }

    Lua::Value Get(const Lua::Value& key) override
    {
        if (const std::string text = KeyText(key); text != "Get")
            throw Lua::Error("Unknown field in DictionaryWrapper: " + text);
        // Lua reaches a definition by a call such as units:Get("name"). The lease is checked in
        // Find, when the function runs.
        return Lua::Function([this](Lua::Value, std::string name) { return Find(name); });
    }

    // Serves both the Lua function and FindNativeDefinition. An unknown name and a kind without
    // definitions both give nil.
    Lua::Value Find(const std::string& name) const
    {
        m_owner->File();
        const Native::MessageView view = m_table ? m_table->Find(name) : Native::MessageView();
        return view.IsNull() ? Lua::Value() : Lua::Value(std::make_shared<NativeProtoWrapper>(m_owner, view));
    }

    std::vector<std::pair<Lua::Value, Lua::Value>> Pairs() override
    {
        m_owner->File();
        // The pairs are collected in full before Lua sees the first one, each record with a
        // wrapper of its own.
        std::vector<std::pair<Lua::Value, Lua::Value>> pairs;
        if (m_table) {
            for (const Native::DefinitionTable::Entry& entry : m_table->Entries())
                pairs.emplace_back(entry.Name, Lua::Value(std::make_shared<NativeProtoWrapper>(m_owner, entry.View)));
        }
        return pairs;
    }

private:
    Owner m_owner;
    const Native::DefinitionTable* m_table;
};

// The root that scripts start from; tables and records taken from it share its lease. It refuses
// assignment and iteration itself, while records reached through it can be assigned and definition
// tables iterated.
class DataFileObject : public Lua::Object {
public:
    explicit DataFileObject(Owner file) : m_file(std::move(file)) {}

    std::string TypeName() const override { return "NativeDataFile"; }

    Lua::Value Get(const Lua::Value& key) override
    {
        const std::string name = KeyText(key);
        const Native::NativeDataFile& file = *m_file->File();
        if (name == "Units")
            return Table(TableOf(file.Units()));
        if (name == "Weapons")
            return Table(TableOf(file.Weapons()));
        if (name == "Abilities")
            return Table(TableOf(file.Abilities()));
        if (name == "Behaviors")
            return Table(TableOf(file.Behaviors()));
        if (name == "DataUpgrades")
            return Table(TableOf(file.DataUpgrades()));
        if (name == "IngameSettings")
            return Lua::Value(std::make_shared<NativeProtoWrapper>(m_file, file.IngameSettings()));
        throw Lua::Error("Unhandled field: " + name);
    }

    void Set(const Lua::Value& key, const Lua::Value&) override
    {
        // Called for its check alone: a key that is neither text nor number raises "Invalid
        // access." before the setter error.
        KeyText(key);
        throw Lua::Error("Cannot use setter.");
    }
    std::vector<std::pair<Lua::Value, Lua::Value>> Pairs() override
    {
        throw Lua::Error("Cannot iterator " + TypeName());
    }

    const std::shared_ptr<Native::NativeDataFile>& File() const { return m_file->File(); }

private:
    Lua::Value Table(const Native::DefinitionTable* table) const
    {
        return Lua::Value(std::make_shared<DictionaryWrapper>(m_file, table));
    }

    Owner m_file;
};

} // namespace

Lua::Value WrapNativeDataFile(std::shared_ptr<Native::NativeDataFile> file)
{
    if (!file)
        return {};
    // The lease shares ownership, and no loan handle is made to end it, so the file lives at least
    // as long as a Lua value refers to it.
    return Lua::Value(std::make_shared<DataFileObject>(std::make_shared<NativeDataFileLease>(std::move(file))));
}

LentDataFile LendNativeDataFile(Native::NativeDataFile& file)
{
    // The empty deleter leaves ownership with the caller: the shared pointer only gives the lent
    // file the same form as an owned one.
    const auto lease =
        std::make_shared<NativeDataFileLease>(std::shared_ptr<Native::NativeDataFile>(&file, [](auto*) {}));
    // The second part is the loan itself. A shared_ptr built with a deleter runs it even for a
    // null pointer, so the lease ends when the last copy of this handle goes. The caller must hold
    // it for as long as scripts may use the data; dropping it at once ends the loan at once.
    return {Lua::Value(std::make_shared<DataFileObject>(lease)),
            std::shared_ptr<void>(nullptr, [lease](void*) { lease->End(); })};
}

// Returns a copy of the lease's pointer. For a lent file that copy owns nothing and is not cleared
// when the loan ends, so it must not be kept past the loan.
std::shared_ptr<Native::NativeDataFile> UnwrapNativeDataFile(const Lua::Value& value)
{
    if (const auto file = std::dynamic_pointer_cast<DataFileObject>(value.AsObject()))
        return file->File();
    throw Lua::Error(fmt::format("A NativeDataFile was expected, not a {}.", value.TypeName()));
}

Native::MessageView UnwrapNativeRecord(const Lua::Value& value)
{
    if (const auto record = std::dynamic_pointer_cast<NativeProtoWrapper>(value.AsObject()))
        return record->View();
    throw Lua::Error(fmt::format("A record of the game data was expected, not a {}.", value.TypeName()));
}

// Gives native code the same lookup that scripts get through Get, including nil for a missing name
// and the error after a loan has ended.
Lua::Value FindNativeDefinition(const Lua::Value& table, const std::string& name)
{
    if (const auto definitions = std::dynamic_pointer_cast<DictionaryWrapper>(table.AsObject()))
        return definitions->Find(name);
    throw Lua::Error(fmt::format("A table of definitions was expected, not a {}.", table.TypeName()));
}

} // namespace ZEVO::Tolvane
