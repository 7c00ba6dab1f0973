#pragma once

// The blend modes of widgets.

namespace ZEVO::Platform {

/// How a widget's colours meet those beneath it.
enum class UiBlend { Normal, Additive, Multiply, Screen };

class PropertyBlock;

/// The render state of a blend, for the UI shader, whose colours are premultiplied.
void SetBlend(PropertyBlock& properties, UiBlend blend);

} // namespace ZEVO::Platform
