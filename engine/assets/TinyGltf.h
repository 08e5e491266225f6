#pragma once
// The one way the engine includes tinygltf, so every file sees the same options: no file system
// of its own (buffers and images beside a model are read through the asset source, which keeps
// them inside the content root) and no image writer.
#ifndef TINYGLTF_NO_FS
#define TINYGLTF_NO_FS
#endif
#ifndef TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#endif
#include <tiny_gltf.h>
