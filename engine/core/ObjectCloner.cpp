#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"

namespace eng {

GameObject* Object::Instantiate(const GameObject& original, Transform* /*parent*/) {
    spdlog::error("Instantiate('{}'): cloning is not available yet", original.GetName());
    return nullptr;
}

}  // namespace eng
