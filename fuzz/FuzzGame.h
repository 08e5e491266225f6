#pragma once
// The real game around a fuzz input, for targets whose input only the game itself reads: a
// headless engine on the repository's content (and the generated content the engine finds,
// or $KORVANE_GENERATED_CONTENT), booted the way the executable boots it, with the settings
// store in a data folder (in memory when none is given), then stepped frame by frame.

#include <filesystem>
#include <memory>
#include <vector>

namespace eng {
class Engine;
}

namespace korvane_fuzz {

class FuzzGame {
public:
    /// Boots at once; `extraContent` folders are searched after the content, in order.
    explicit FuzzGame(const std::filesystem::path& dataDir = {}, std::vector<std::filesystem::path> extraContent = {});
    ~FuzzGame();
    FuzzGame(const FuzzGame&) = delete;
    FuzzGame& operator=(const FuzzGame&) = delete;

    bool Booted() const { return m_booted; }
    eng::Engine& Engine() { return *m_engine; }
    void Step(int frames);
    /// Steps until a stage is being played and `framesAfter` more, or `limit` frames in all.
    void StepIntoStage(int framesAfter, int limit);

    /// A folder of this process's own for the target's files, on tmpfs when there is one;
    /// removed when the process exits.
    static const std::filesystem::path& ScratchDir();

private:
    std::unique_ptr<eng::Engine> m_engine;
    bool m_booted = false;
};

}  // namespace korvane_fuzz
