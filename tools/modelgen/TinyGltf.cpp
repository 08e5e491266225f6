// The translation unit that holds the tool's copy of tinygltf's implementation. Its writer
// names std::ofstream even without a file system of its own.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#include "tools/modelgen/TinyGltf.h"
