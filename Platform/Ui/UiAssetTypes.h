#pragma once

// The widgets' names in templates, and the built-in sprites.

namespace ZEVO::Platform {

class AssetCatalogue;

/// Teaches a catalogue the widgets, and gives it three white sprites to tint: "Builtin/UiPanel", a rounded box to
/// slice; "Builtin/UiButton", the same with a shaded rim; and "Builtin/UiCircle".
void AddUiAssetTypes(AssetCatalogue& assets);

} // namespace ZEVO::Platform
