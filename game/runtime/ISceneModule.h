#pragma once

namespace Korvane {

/// A part of a scene's logic that is told when the scene is entered and left.
class ISceneModule {
public:
    virtual ~ISceneModule() = default;
    virtual void EntryScene() = 0;
    virtual void ExitScene() = 0;
};

}  // namespace Korvane
