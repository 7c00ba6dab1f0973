#pragma once

namespace ZEVO::Platform {
class AssetCatalogue;
}

namespace ZEVO::Engine::Presentation {

/// Lets templates and scenes name this library's components.
void AddRendererAssetTypes(Platform::AssetCatalogue& assets);

} // namespace ZEVO::Engine::Presentation
