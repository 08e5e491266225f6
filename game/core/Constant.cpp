#include "game/core/Constant.h"

#include "engine/core/Layers.h"

namespace Korvane {

// Resolved once: the layer table is fixed by the project settings before any game code runs.
int Constant::Layer::DefaultLayerId() {
    static const int id = eng::Layers::Index(DefaultLayerName);
    return id;
}

int Constant::Layer::UILayerId() {
    static const int id = eng::Layers::Index(UILayerName);
    return id;
}

int Constant::Layer::TargetableObjectLayerId() {
    static const int id = eng::Layers::Index(TargetableObjectLayerName);
    return id;
}

}  // namespace Korvane
