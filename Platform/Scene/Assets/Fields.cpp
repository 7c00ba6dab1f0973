// Decides how a component's fields are written in a file: numbers, colours, rotations, ranges, assets and paths.

#include "Platform/Scene/Assets/Fields.h"

#include "Platform/Core/Json.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/SceneObject.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace ZEVO::Platform {

namespace {

/// Reads `least` to `most` numbers; those that are left out are 1.
Vec4 ReadNumbers(const FieldReader& reader, std::size_t least, std::size_t most)
{
    const Json::Array& items = reader.Value().Items();
    // The callers here pass at most 4 as `most`, so this check also keeps the index below within
    // the four components of `numbers`.
    if (items.size() < least || items.size() > most)
        throw std::runtime_error(fmt::format("Expected {} numbers, not {}.", most, items.size()));
    // The fill shows in colours: [1, 0.5, 0] becomes (1, 0.5, 0, 1), which is opaque.
    Vec4 numbers(1);
    for (std::size_t i = 0; i < items.size(); ++i)
        numbers[static_cast<int>(i)] = items[i].AsFloat();
    return numbers;
}

Color ParseHexColor(std::string_view text)
{
    std::uint32_t bits = 0;
    const char* const end = text.data() + text.size();
    // The shape is tested first, so that the parse can start behind the "#" and never meets more
    // than eight digits, which fit 32 bits. A character that is no hex digit stops the parse
    // before `end`, and that is refused too.
    const bool hasShape = text.starts_with('#') && (text.size() == 7 || text.size() == 9);
    if (!hasShape || std::from_chars(text.data() + 1, end, bits, 16).ptr != end)
        throw std::runtime_error(fmt::format("\"{}\" is not a colour.", text));
    // Six digits lack the alpha byte: "#ff8000" gives 0xFF8000, becomes 0xFF8000FF, and ends as
    // (1, 0.502, 0, 1).
    if (text.size() == 7)
        bits = bits << 8 | 0xFF;
    return Color::FromVector(Vec4(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF) / 255.0f);
}

} // namespace

bool FieldReader::IsNull() const
{
    return m_value.IsNull();
}

std::size_t FieldReader::ElementCount() const
{
    return m_value.Items().size();
}

FieldReader FieldReader::Element(std::size_t index) const
{
    // Assets and root are handed on, so that addresses and paths inside lists work as they do
    // outside. A reader only refers to its value, so the document must outlive it.
    return {m_value.At(index), m_assets, m_root};
}

void FieldReader::ForEachMember(const std::function<void(const std::string&, const FieldReader&)>& visit) const
{
    for (const auto& [key, value] : m_value.Members()) {
        // Nested calls each add their name, so an error deep in a file arrives with the whole way
        // to it, such as "outer: inner: Expected 3 numbers, not 2." `std::bad_alloc` must pass
        // unchanged, since rewrapped it would look like a faulty file.
        try {
            visit(key, {value, m_assets, m_root});
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("{}: {}", key, error.what()));
        }
    }
}

void FieldReader::ReadFields(const Fields& fields) const
{
    // Fields that the file leaves out keep the value they had, which is how defaults and inherited
    // settings survive. "type" is excused only after the search, so a field of that name would
    // still be read.
    ForEachMember([&](const std::string& key, const FieldReader& member) {
        const auto field = std::ranges::find(fields.m_fields, key, &Fields::Field::Name);
        if (field != fields.m_fields.end())
            field->Read(member, field->Member);
        else if (key != "type")
            throw std::runtime_error("There is no such field.");
    });
}

int FieldReader::ReadEnum(std::span<const std::string_view> names) const
{
    // A number is returned as it stands. This is the only form open to an enumeration without
    // `EnumNames`, because its list of names is empty and every string is refused.
    if (!m_value.IsString())
        return m_value.AsInt();
    const auto name = std::ranges::find(names, m_value.AsString());
    if (name == names.end())
        throw std::runtime_error(fmt::format("\"{}\" is not one of the choices.", m_value.AsString()));
    return static_cast<int>(name - names.begin());
}

std::shared_ptr<Asset> FieldReader::ReadAsset(const AssetType& type) const
{
    return m_assets.Require(m_value.AsString(), type);
}

SceneObject& FieldReader::ReadObject() const
{
    // Without a root no path can be followed, and the value ends in the error below.
    if (SceneObject* object = m_root ? m_root->Find(m_value.AsString()) : nullptr)
        return *object;
    throw std::runtime_error(fmt::format("There is no object at \"{}\".", m_value.AsString()));
}

Component& FieldReader::ReadComponent(bool (*fits)(Component&)) const
{
    // If several components fit, the first in the object's order is taken.
    for (Component* component : ReadObject().Components()) {
        if (fits(*component))
            return *component;
    }
    throw std::runtime_error(fmt::format("The object at \"{}\" has no fitting component.", m_value.AsString()));
}

void Fields::CopyFrom(const Fields& source, const CloneLookup& lookup) const
{
    // Fields are paired by position, not by name, so `Describe` has to list the same members in
    // the same order for both objects. A shorter source makes `at` throw.
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i].Copy(m_fields[i].Member, source.m_fields.at(i).Member, lookup);
}

void ReadValue(const FieldReader& reader, bool& value)
{
    value = reader.Value().AsBool();
}

void ReadValue(const FieldReader& reader, int& value)
{
    value = reader.Value().AsInt();
}

void ReadValue(const FieldReader& reader, std::uint32_t& value)
{
    // Masks may be written as negative numbers, such as -1 for all bits.
    value = static_cast<std::uint32_t>(reader.Value().AsInt64());
}

void ReadValue(const FieldReader& reader, float& value)
{
    value = reader.Value().AsFloat();
}

void ReadValue(const FieldReader& reader, std::string& value)
{
    value = reader.Value().AsString();
}

void ReadValue(const FieldReader& reader, Vec2& value)
{
    value = ReadNumbers(reader, 2, 2);
}

void ReadValue(const FieldReader& reader, Vec3& value)
{
    value = ReadNumbers(reader, 3, 3);
}

void ReadValue(const FieldReader& reader, Vec4& value)
{
    value = ReadNumbers(reader, 4, 4);
}

void ReadValue(const FieldReader& reader, Quat& value)
{
    const Vec4 numbers = ReadNumbers(reader, 3, 4);
    // The file puts w last, while the constructor takes it first. Normalising lets a file hold
    // rough numbers: [0, 0, 1, 1] becomes z = w = 0.707, a quarter turn about z.
    value = reader.ElementCount() == 3 ? FromEuler(numbers) : glm::normalize(Quat(numbers.w, Vec3(numbers)));
}

void ReadValue(const FieldReader& reader, Color& value)
{
    const Json& json = reader.Value();
    // Numbers are used undivided, so 1 in a list equals "ff" in the text form.
    value = json.IsString() ? ParseHexColor(json.AsString()) : Color::FromVector(ReadNumbers(reader, 3, 4));
}

void ReadValue(const FieldReader& reader, Rect& value)
{
    const Vec4 numbers = ReadNumbers(reader, 4, 4);
    value = {numbers.x, numbers.y, numbers.z, numbers.w};
}

} // namespace ZEVO::Platform
