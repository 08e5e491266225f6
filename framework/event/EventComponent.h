#pragma once
// The event pool. Handlers subscribe to an event id with an `eng::Delegate`, so the same
// (object, member function) can later be unsubscribed by building it again.
//
//   Fire     queues (sender, args); the queue is drained in the framework update, after load
//            completions and entities and before the procedure. Events fired by a handler
//            during the drain join the end of the queue and are delivered in the same drain,
//            after the ones already queued.
//   FireNow  delivers at once, inside the call.
//
// Delivery walks the id's handler list by index (no copy per event): a handler unsubscribed
// during delivery is not called from then on, one subscribed during delivery first hears the
// next event. The queue is a vector reused frame to frame and arguments made with each kind's
// `Create` are pooled, so a steady stream of events does no heap work. A handler that keeps
// firing events forever keeps the drain from ending: that is the caller's loop.
//
// The sender is held as a weak handle: a sender destroyed before delivery arrives as null.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/event/EventArgs.h"

namespace eng {
class ComponentRegistry;
class Object;
}  // namespace eng

namespace fw {

using EventHandler = eng::Delegate<void(eng::Object* sender, const EventArgs& e)>;

class EventComponent final : public FrameworkComponent {
public:
    int UpdateOrder() const override { return FrameworkUpdateOrder::Events; }
    void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

    /// Adds `handler` for events of `id`; the same handler added twice is called twice.
    void Subscribe(int id, EventHandler handler);
    /// Removes the most recent subscription equal to `handler`; false (with a warning) if none.
    bool Unsubscribe(int id, const EventHandler& handler);
    /// Live handlers of `id`.
    std::size_t Count(int id) const;

    /// Queues the event for the next drain. Null args are refused with an error.
    void Fire(eng::Object* sender, std::shared_ptr<EventArgs> args);
    /// Fire on the registered event pool; nothing happens when there is none.
    static void FireIfPresent(eng::Object* sender, std::shared_ptr<EventArgs> args);
    /// Delivers the event now.
    void FireNow(eng::Object* sender, const EventArgs& args);
    void FireNow(eng::Object* sender, const std::shared_ptr<EventArgs>& args);

    /// Delivers every queued event, including those fired while delivering. The framework
    /// update calls it; a nested call (from a handler) returns at once.
    void Drain();
    std::size_t QueuedCount() const { return m_queue.size() - m_head; }

    void OnDestroy() override;

private:
    using Handlers = eng::Event<eng::Object*, const EventArgs&>;
    struct Queued {
        eng::Ref<eng::Object> sender;
        std::shared_ptr<EventArgs> args;
    };

    void Deliver(eng::Object* sender, const EventArgs& args);

    std::unordered_map<int, Handlers> m_handlers;  // node-based: a list stays put while new ids are added
    std::vector<Queued> m_queue;
    std::size_t m_head = 0;  // next queued event to deliver
    bool m_draining = false;
};

/// Registers this library's components for scenes ("EventComponent").
void RegisterEventComponents(eng::ComponentRegistry& registry);

}  // namespace fw
