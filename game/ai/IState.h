#pragma once

namespace Korvane {

/// What any state offers besides its life cycle: a condition and an action of its own.
class IState {
public:
    virtual ~IState() = default;
    virtual bool Meet() = 0;
    virtual void Action() = 0;
};

}  // namespace Korvane
