/*
 * Keeps one drifting object per template moving in a loop, driven by tween callbacks with no
 * per-frame update. Awake sizes the object list and ensures the tween support, Start checks each
 * index and makes the first Spawn call, and each finished move calls Spawn again for the same
 * index. The lists run in parallel, so index i means the same cloud in all of them.
 */
#include "game/level/CloudeEffectSpawn.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "framework/log/Log.h"
#include "game/level/LevelTweens.h"
#include "packages/tween/Tweens.h"

namespace Korvane {

void CloudeEffectSpawn::Reflect(eng::Reflector& r) {
    r.Field("Cloudy", &CloudeEffectSpawn::Cloudy)
        .Field("StartPos", &CloudeEffectSpawn::StartPos)
        .Field("EndPos", &CloudeEffectSpawn::EndPos)
        .Field("moveTime", &CloudeEffectSpawn::moveTime);
}

void CloudeEffectSpawn::Awake() {
    cloudGO.assign(Cloudy.size(), {});
    LevelTweens::Ensure();
}

void CloudeEffectSpawn::Start() {
    tweener.assign(Cloudy.size(), {});
    for (std::size_t i = 0; i < Cloudy.size(); ++i) {
        // Spawn reads StartPos, EndPos and moveTime without checking their sizes, so an incomplete
        // index must be stopped here.
        if (i >= StartPos.size() || i >= EndPos.size() || i >= moveTime.size() || !Cloudy[i].Get()) {
            fw::Log::Warning("'{}': cloud {} has no template, start, end or time; it is left out.",
                             GetGameObject().GetName(), i);
            continue;
        }
        Spawn(i);
    }
}

void CloudeEffectSpawn::Spawn(std::size_t i) {
    // OnDestroy empties tweener, so a call arriving after it ends here.
    if (i >= cloudGO.size() || i >= tweener.size()) return;
    // The first call makes the cloud; later crossings reuse it and just put it back at its start.
    if (!cloudGO[i].Get()) {
        const eng::Template* cloud = Cloudy[i].Get();
        eng::GameObject* made = cloud ? cloud->Instantiate(&GetTransform()) : nullptr;
        if (!made) return;
        cloudGO[i] = made;
    }
    eng::Transform& cloud = cloudGO[i].Get()->GetTransform();
    cloud.SetPosition(StartPos[i]);
    // The callback can outlive this object, so it holds a Ref and tests it before calling Spawn.
    eng::Ref<CloudeEffectSpawn> self = this;
    tweener[i] = pkg::Tweens::Move(cloud, EndPos[i], moveTime[i]).WithEase(pkg::Ease::Linear).WhenDone([self, i] {
        if (CloudeEffectSpawn* spawner = self.Get()) spawner->Spawn(i);
    });
}

void CloudeEffectSpawn::OnDestroy() {
    for (pkg::Tween& tween : tweener) {
        // Moves are cancelled before the clouds are destroyed, so that none goes on driving a
        // destroyed transform or starts another crossing.
        tween.Cancel();
        tween = {};
    }
    for (auto& cloud : cloudGO)
        if (eng::GameObject* made = cloud.Get()) eng::Object::Destroy(made);
    tweener.clear();
}

}  // namespace Korvane
