#include "engine/animation/AnimationEventDispatch.h"

#include <deque>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#if __has_include("engine/core/ComponentRegistry.h")
#include "engine/core/ComponentRegistry.h"
#endif

namespace eng {
namespace {

AnimationMethodInvoker DefaultInvoker() {
#if __has_include("engine/core/ComponentRegistry.h")
    return [](Component& c, std::string_view method) { return ComponentRegistry::Instance().InvokeMethod(c, method); };
#else
    return [](Component&, std::string_view) { return false; };
#endif
}

AnimationMethodInvoker& Current() {
    static AnimationMethodInvoker invoker = DefaultInvoker();
    return invoker;
}

}  // namespace

void AnimationEventDispatch::SetInvoker(AnimationMethodInvoker invoker) {
    Current() = invoker ? std::move(invoker) : DefaultInvoker();
}

const AnimationMethodInvoker& AnimationEventDispatch::Invoker() { return Current(); }

int AnimationEventDispatch::Send(GameObject& object, std::string_view method) {
    // Collect first: a handler may add or remove components of this object. One list per
    // nesting depth (a handler may send again), kept from send to send so sending allocates
    // nothing once the lists have grown.
    thread_local std::deque<std::vector<Ref<Behaviour>>> lists;
    thread_local std::size_t depth = 0;
    if (lists.size() <= depth) lists.emplace_back();
    std::vector<Ref<Behaviour>>& receivers = lists[depth];
    receivers.clear();
    struct Nest {
        std::size_t& depth;
        explicit Nest(std::size_t& d) : depth(d) { ++depth; }
        ~Nest() { --depth; }
    } nest(depth);
    for (const auto& c : object.Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->IsLive()) receivers.emplace_back(b);
    int handled = 0;
    const AnimationMethodInvoker invoke = Current();  // a handler may replace the invoker
    for (const Ref<Behaviour>& ref : receivers)
        if (Behaviour* b = ref.Get(); b && b->IsLive() && invoke(*b, method)) ++handled;
    return handled;
}

}  // namespace eng
