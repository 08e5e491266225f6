#pragma once

namespace eng {

class AssetCache;
class ComponentRegistry;

/// The canvas UI component types (RectTransform, canvas, scaler, group, raycaster, event
/// system, graphics, controls, layout, masks, triggers).
void RegisterUiComponents(ComponentRegistry& registry);

/// Asset kinds of the UI: SpriteAtlas from "*.atlas.json" (its sheet decoded here) and Font
/// from TrueType files. Single images (Texture2D, Sprite) load through the renderer's loaders.
void RegisterUiAssetLoaders(AssetCache& cache);

}  // namespace eng
