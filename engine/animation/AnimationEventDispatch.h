#pragma once
#include <functional>
#include <string_view>

namespace eng {

class Component;
class GameObject;

/// How animation events reach game code: a method called by name on a component; true when
/// the component had it. The default goes through the component registry's named methods.
using AnimationMethodInvoker = std::function<bool(Component&, std::string_view method)>;

class AnimationEventDispatch {
public:
    /// The invoker in use (tests and tools may replace it; an empty one restores the default).
    static void SetInvoker(AnimationMethodInvoker invoker);
    static const AnimationMethodInvoker& Invoker();

    /// Calls `method` on every live behaviour of `object`, in component order. Returns how
    /// many had it.
    static int Send(GameObject& object, std::string_view method);
};

}  // namespace eng
