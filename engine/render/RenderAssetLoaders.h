#pragma once

namespace eng {

class AssetCache;

/// Teaches an asset cache the render asset kinds:
///   Texture2D / Texture   *.png, *.jpg  (decoded to RGBA)
///   Sprite                *.png, *.jpg  (the whole image, pivot at the centre, 100 px per metre)
///   Material              *.mat.json    {"format": "material/1", "shader": "Lit", "color": "#RRGGBB",
///                                        "texture": "path.png", "smoothness": 0.3, "emission": "#000000",
///                                        "floats": {"_Progress": 1}, "offsets": {"_MaskTex": [0, 0]}, ...}
///   Mesh                  *.mesh.json   {"format": "mesh/1", "vertices": [[x,y,z], ...], "triangles": [...],
///                                        "normals": [...], "uv": [[u,v], ...]}  (normals computed when absent)
void RegisterRenderAssetLoaders(AssetCache& cache);

}  // namespace eng
