#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Engine/UI/GameUi/Xml/XmlElement.h"

namespace ZEVO::Engine::UI {

class XmlUiBuilder;

/// A number as the documents write it, such as " -2.5e3 ": no words such as "inf" or "nan", no hexadecimal.
/// Out of the type's range gives nothing.
template <typename T>
std::optional<T> ParseNumber(std::string_view text);

/// The value, or for "@name" that constant's.
std::string GetString(const XmlUiBuilder& builder, const XmlAttribute& attribute);
/// A value that does not parse is logged, and counts as 0 or false.
float GetNumber(const XmlUiBuilder& builder, const XmlAttribute& attribute);
bool GetBool(const XmlUiBuilder& builder, const XmlAttribute& attribute);

/// One number of a compound such as "x=10, y:-4.5; z=1". The last entry of a name counts.
float GetFloat(std::string_view compound, std::string_view name, float defaultValue = 0);
Vec3 GetVector(std::string_view compound);
/// "#RRGGBBAA", or a compound of r, g, b and a. The first form throws unless it has all eight digits.
Color GetColor(std::string_view value, float defaultAlpha);

} // namespace ZEVO::Engine::UI
