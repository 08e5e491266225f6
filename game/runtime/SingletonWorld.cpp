/*
 * Gives singleton code the current world or does not return: a missing world is logged and thrown
 * with the singleton's readable type name in both messages.
 */
#include "game/runtime/SingletonWorld.h"

#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "framework/log/Log.h"
#include "game/runtime/MonoSingletonBase.h"

namespace Korvane {

eng::World& SingletonWorld::Require(const std::type_info& type) {
    if (eng::World* world = eng::World::Current()) return *world;
    const std::string name = MonoSingletonBase::SimpleTypeName(type);
    fw::Log::Error("{0}::Instance() needs a world: singletons belong to a run.", name);
    throw std::logic_error(name + "::Instance() called without a world");
}

}  // namespace Korvane
