// Reads and writes `Terrain.json`, and names the field of each error; the keys are listed in Schema.h.

#include "Engine/Terrain/File/TerrainFile.h"

#include "Engine/Terrain/File/Schema.h"
#include "Platform/Core/Json.h"

#include <fmt/core.h>

#include <cmath>

namespace ZEVO::Engine::Terrain::File {
namespace {

using Platform::Json;
using Platform::JsonError;

/// Gathers its path on the way out, so that a good file pays nothing for it.
struct FieldError {
    // Grows from the inside out: the innermost failing ReadAt writes its own step and each
    // enclosing one puts its step in front, giving for example
    // ".TileMapData.CtrlPtsData[3].TileSetId".
    std::string Path;
    std::string Reason;
};

/// Fills one record. A missing key or a null leaves a member as it is.
struct Reader {
    const Json& Object;

    template <typename T>
    Reader& operator()(std::string_view key, T& member)
    {
        if (const Json* json = Object.Find(key))
            ReadAt(key, *json, member);
        return *this;
    }

    // Wraps the read of one value so that an error learns where it happened. The step is a list
    // index or an object key, and `name` formats it only once something has been thrown.
    template <typename Step, typename T>
    static void ReadAt(Step step, const Json& json, T& value)
    {
        const auto name = [&] {
            return std::is_integral_v<Step> ? fmt::format("[{}]", step) : fmt::format(".{}", step);
        };
        try {
            // A null skips the read of a string, list, record or optional, so an optional stays
            // empty. A bool or number goes to Read even when null, and the Json accessor decides
            // the outcome.
            if (!json.IsNull() || std::is_arithmetic_v<T>)
                Read(json, value);
        } catch (const JsonError& error) {
            throw FieldError{name(), error.what()};
        } catch (FieldError& error) {
            // Caught by reference, so the bare rethrow passes on the same object with its longer
            // path.
            error.Path.insert(0, name());
            throw;
        }
    }

    static void Read(const Json& json, bool& value) { value = json.AsBool(); }
    static void Read(const Json& json, int& value) { value = json.AsInt(); }
    static void Read(const Json& json, std::string& value) { value = json.AsString(); }

    static void Read(const Json& json, float& value)
    {
        // Tested as a double, before narrowing: 1e39 is above the float limit of about 3.4e38 and
        // is refused here.
        if (std::abs(json.AsDouble()) > std::numeric_limits<float>::max())
            throw JsonError("The number is too large.");
        value = json.AsFloat();
    }

    template <typename T>
    static void Read(const Json& json, std::optional<T>& value)
    {
        // The optional is filled before its content is read, so a key with an empty list gives an
        // engaged, empty list, which differs from a missing key.
        Read(json, value.emplace());
    }

    template <typename T>
    static void Read(const Json& json, std::vector<T>& items)
    {
        for (const Json& entry : json.Items()) {
            // Read into a local first, because an element of `std::vector<bool>` cannot bind to a
            // `bool&`. The item is appended even when a null left it at its default, so later
            // entries keep their index.
            T item{};
            ReadAt(items.size(), entry, item);
            items.push_back(std::move(item));
        }
    }

    // A Dictionary is itself a vector, so the overload above matches too; this one wins as the
    // more specialised.
    template <typename T>
    static void Read(const Json& json, Dictionary<T>& entries)
    {
        for (const auto& [key, value] : json.Members())
            ReadAt(std::string_view(key), value, entries.emplace_back(key, T{}).second);
    }

    template <typename T>
    static void Read(const Json& json, PathList<T>& list)
    {
        // The wrapped form goes through the member call, which adds ".values" to an error's path
        // and leaves the list empty if that key is missing.
        if (json.IsObject())
            Reader{json}("values", list.Values);
        else
            Read(json, list.Values);
    }

    template <typename Record>
    static void Read(const Json& json, Record& record)
    {
        // Called only for its check that the value is an object; the result is not used.
        json.Members();
        Reader reader{json};
        Describe(reader, record);
    }
};

/// Collects one record's members. Those that are absent, or flags that are off, need no key.
struct Writer {
    Json::Object Members;

    template <typename T>
    Writer& operator()(std::string_view key, const T& member)
    {
        // Drops null and false only. An empty list is still written, which keeps an engaged but
        // empty optional apart from an absent one.
        if (Json json = Write(member); !json.IsNull() && json != Json(false))
            Members.push_back({std::string(key), std::move(json)});
        return *this;
    }

    template <typename T>
    static Json Write(const std::optional<T>& value)
    {
        return value ? Write(*value) : Json();
    }

    template <typename T>
    static Json Write(const std::vector<T>& items)
    {
        Json::Array array;
        for (const T& item : items)
            array.push_back(Write(item));
        return array;
    }

    template <typename T>
    static Json Write(const Dictionary<T>& entries)
    {
        Json::Object object;
        for (const auto& [key, value] : entries)
            object.push_back({key, Write(value)});
        return object;
    }

    template <typename T>
    static Json Write(const PathList<T>& list)
    {
        // Written as a bare array, so a file read in the wrapped form changes to the plain one
        // when saved.
        return Write(list.Values);
    }

    static Json Write(float value)
    {
        // Whole numbers lose their fraction part, so 2.0 is written as 2. The 1e9 bound keeps the
        // cast within the range of int, and larger values or a NaN stay floats.
        const bool whole = std::abs(value) < 1e9f && value == std::trunc(value);
        return whole ? Json(static_cast<int>(value)) : Json(value);
    }

    template <typename T>
    static Json Write(const T& value)
    {
        // Whatever Json can be built from is stored directly; other types count as records and are
        // described member by member.
        if constexpr (std::is_constructible_v<Json, T>) {
            return Json(value);
        } else {
            // One description serves both directions; the writer only reads through it.
            Writer writer;
            Describe(writer, const_cast<T&>(value));
            return std::move(writer.Members);
        }
    }
};

template <typename T>
T Parse(std::string_view text, std::string_view what)
{
    T result;
    try {
        Reader::Read(Json::Parse(text), result);
    } catch (const JsonError& error) {
        throw std::runtime_error(fmt::format("Cannot read the {}: {}", what, error.what()));
    } catch (const FieldError& error) {
        // The root is a record or a dictionary, so the path starts with a dot, which is cut off
        // here. Errors of the root itself or of the JSON syntax arrive as JsonError and have no
        // path.
        throw std::runtime_error(fmt::format("Cannot read the {} at {}: {}", what, error.Path.substr(1), error.Reason));
    }
    return result;
}

/// One line for each item of a list of records, so that a change to a map shows as a small difference.
void Print(std::string& text, const Json& json, int depth, bool isItem)
{
    // Judged by the first element alone, so a list of numbers or strings stays on one line.
    const bool isRecordList = json.IsArray() && json.Size() > 0 && (json.At(0).IsObject() || json.At(0).IsArray());
    // A record inside a list is dumped on one line, while an object under a key is opened. A list
    // of lists of records is opened at both levels, since the item flag does not stop a record
    // list.
    if (!isRecordList && (isItem || !json.IsObject())) {
        text += json.Dump();
        return;
    }
    text += isRecordList ? '[' : '{';
    for (std::size_t i = 0; i < json.Size(); ++i) {
        // Pads an empty string to the new depth, which indents by one space a level.
        text += fmt::format("{}\n{:{}}", i > 0 ? "," : "", "", depth + 1);
        // Dumping the key as a JSON string gives it its quotes and escapes.
        if (!isRecordList)
            text += Json(json.Members()[i].Key).Dump() + ": ";
        Print(text, isRecordList ? json.At(i) : json.Members()[i].Value, depth + 1, isRecordList);
    }
    text += '\n' + std::string(depth, ' ') + (isRecordList ? ']' : '}');
}

std::string Print(const Json& json)
{
    std::string text;
    Print(text, json, 0, false);
    return text + '\n';
}

} // namespace

TerrainDataContainer ParseTerrain(std::string_view json)
{
    return Parse<TerrainDataContainer>(json, "terrain file");
}

Dictionary<std::string> ParsePathTable(std::string_view json)
{
    return Parse<Dictionary<std::string>>(json, "path remap table");
}

std::string ToJson(const TerrainDataContainer& terrain)
{
    return Print(Writer::Write(terrain));
}

std::string ToJson(const WayPointsData& routes)
{
    return Print(Writer::Write(routes));
}

} // namespace ZEVO::Engine::Terrain::File
