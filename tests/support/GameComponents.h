#pragma once
// Every component the game's scenes and templates name, for tests that build a world without
// the engine: the engine's own (the engine registers them; a bare world has none), then the
// game's. Registering again is harmless.

namespace testsupport {

class GameComponents {
public:
    static void Register();
};

}  // namespace testsupport
