#pragma once
#include "engine/core/Behaviour.h"

namespace eng {

/// The ears of the world: put it on the main camera's object. 3D sounds are attenuated by
/// their distance to it and panned by its right-hand side. With several live listeners the one
/// enabled last hears; with none, sounds are heard from the origin facing +z.
class SoundListener final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
