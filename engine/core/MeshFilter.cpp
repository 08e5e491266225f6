/*
 * Describes MeshFilter's two stored fields to the reflection system, giving each primitive shape
 * the text name that stands for it in data.
 */
#include "engine/core/MeshFilter.h"

#include "engine/core/ComponentRegistry.h"

namespace eng {

void MeshFilter::Reflect(Reflector& r) {
    // The names are spelled as in MeshPrimitives::TryParse; a new shape needs an entry in both
    // tables.
    r.Field("mesh", &MeshFilter::mesh)
        .EnumField("primitive", &MeshFilter::primitive,
                   {{"None", PrimitiveType::None},
                    {"Cube", PrimitiveType::Cube},
                    {"Sphere", PrimitiveType::Sphere},
                    {"Cylinder", PrimitiveType::Cylinder},
                    {"Capsule", PrimitiveType::Capsule},
                    {"Plane", PrimitiveType::Plane},
                    {"Quad", PrimitiveType::Quad},
                    {"Cone", PrimitiveType::Cone}});
}

}  // namespace eng
