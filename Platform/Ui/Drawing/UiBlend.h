#pragma once

namespace ZEVO::Platform {

/// How a widget's colours meet those beneath it.
enum class UiBlend { Normal, Additive, Multiply, Screen };

} // namespace ZEVO::Platform
