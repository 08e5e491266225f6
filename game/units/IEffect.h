#pragma once

namespace Korvane {

class Effect;
class EffectData;

/// A behaviour on an effect template that the effect wakes and sends to sleep with each show.
class IEffect {
public:
    virtual ~IEffect() = default;
    /// The effect was shown with `data`; the behaviour may change its keep time.
    virtual void OnActive(Effect& entity, EffectData& data) = 0;
    virtual void OnInactive() = 0;
};

}  // namespace Korvane
