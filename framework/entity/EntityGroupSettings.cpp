/*
 * Names the five settings fields for the engine's struct reflector, binding each text key to the
 * member of the same name; renaming a key changes which configured entry reaches the field.
 */
#include "framework/entity/EntityGroupSettings.h"

#include "engine/core/StructReflector.h"

namespace fw {

void EntityGroupSettings::Reflect(eng::StructReflector& r) {
    r.Field("name", &EntityGroupSettings::name)
        .Field("instanceAutoReleaseInterval", &EntityGroupSettings::instanceAutoReleaseInterval)
        .Field("instanceCapacity", &EntityGroupSettings::instanceCapacity)
        .Field("instanceExpireTime", &EntityGroupSettings::instanceExpireTime)
        .Field("instancePriority", &EntityGroupSettings::instancePriority);
}

}  // namespace fw
