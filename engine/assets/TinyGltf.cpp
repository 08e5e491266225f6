// The translation unit that holds tinygltf's implementation, with a private (static) copy of
// stb_image for the textures a model embeds or names.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

// Its writer names std::ofstream even without a file system of its own.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#include "engine/assets/TinyGltf.h"
