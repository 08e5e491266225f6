#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/entity/Entity.h"
#include "game/entity/TargetableObject.h"
#include "game/units/KeyData.h"

namespace Korvane {

/// A door key: lies on the map until a car takes it, then follows its holder. An enemy
/// holder that dies drops it where it died; the player's car opens the locked door it touches
/// with it, and the key is used up.
class Key : public Entity {
public:
    const std::shared_ptr<KeyData>& Data() const { return keyData; }
    eng::Transform* Holder() const { return holder.Get(); }

    /// Back on the map where the holder is; only the player can take it now.
    void DropKey();
    /// The door is open: the key is used up.
    void OpenDoorEnd();

    void OnTriggerEnter(eng::Collider& other) override;

protected:
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void StopListening();

    std::shared_ptr<KeyData> keyData;
    eng::Ref<eng::Transform> holder;
    // The enemy whose death drops the key.
    eng::Ref<TargetableObject> m_carrier;
};

}  // namespace Korvane
