/*
 * Registers the marker's settings with the reflector; the batch reads the timing ones, the
 * producer takes the type id.
 */
#include "game/entity/ProduceModel.h"

#include "engine/core/Reflector.h"

namespace Korvane {

void ProduceModel::Reflect(eng::Reflector& r) {
    r.Field("ID", &ProduceModel::ID)
        .Field("birthTime", &ProduceModel::birthTime)
        .Field("repeatNumber", &ProduceModel::repeatNumber)
        .Field("repeatInvoke", &ProduceModel::repeatInvoke)
        .Field("record", &ProduceModel::record);
}

}  // namespace Korvane
