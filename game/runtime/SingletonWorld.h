#pragma once
#include <typeinfo>

namespace eng {
class World;
}

namespace Korvane {

/// Where the game's singletons live: the current world, whose contexts hold one instance of
/// each kind for that run.
class SingletonWorld {
public:
    SingletonWorld() = delete;

    /// The current world. Without one: an error naming `type` in the log, then a
    /// std::logic_error; there is no run to make the instance for.
    static eng::World& Require(const std::type_info& type);
};

}  // namespace Korvane
