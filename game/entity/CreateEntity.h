#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Korvane {

class ProduceBatch;
class ProduceModel;

/// One spawn request of the producer: the marker's type id, the entity id to show it under and
/// the marker's world pose.
struct CreateEntity {
    ProduceBatch* batch = nullptr;
    ProduceModel* model = nullptr;
    int id = 0;
    int serial = 0;
    eng::Vector3 pos;
    eng::Quaternion rot = eng::Quaternion::Identity();
};

}  // namespace Korvane
