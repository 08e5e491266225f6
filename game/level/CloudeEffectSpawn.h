#pragma once
// Clouds drifting over a stage, each crossing from its start to its end point and starting
// over, forever.
//
// How this works: cloud i is made once from template `Cloudy[i]` as a child of this object,
// placed at `StartPos[i]` (world) and moved to `EndPos[i]` in `moveTime[i]` seconds at an even
// pace; when it arrives it jumps back and crosses again. A cloud whose start, end or time is
// missing is left out with a warning. Destroying the spawner stops the moves and destroys the
// clouds.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "packages/tween/Tween.h"

namespace eng {
class GameObject;
class Reflector;
class Template;
}  // namespace eng

namespace Korvane {

class CloudeEffectSpawn : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    std::vector<eng::Ref<eng::Template>> Cloudy;
    std::vector<eng::Vector3> StartPos;
    std::vector<eng::Vector3> EndPos;
    std::vector<float> moveTime;  ///< [Units: s] per crossing
    std::vector<pkg::Tween> tweener;
    std::vector<eng::Ref<eng::GameObject>> cloudGO;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Spawn(std::size_t i);
};

}  // namespace Korvane
