/*
 * Routes events to handlers grouped by event id, either at once or through a queue emptied on each
 * framework update. Both paths end in Deliver, which looks up the list and contains handler
 * exceptions. The queue is consumed by advancing a head index and is cleared only when the drain
 * reaches its end.
 */
#include "framework/event/EventComponent.h"

#include "engine/core/ComponentRegistry.h"

#include <exception>

#include "engine/core/Object.h"
#include "framework/base/Registry.h"
#include "framework/log/Log.h"

namespace fw {

void EventComponent::OnFrameworkUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) { Drain(); }

void EventComponent::Subscribe(int id, EventHandler handler) {
    if (!handler) {
        Log::Error("Event handler for event id '{0}' is invalid.", id);
        return;
    }
    m_handlers[id].AddListener(std::move(handler));
}

bool EventComponent::Unsubscribe(int id, const EventHandler& handler) {
    auto it = m_handlers.find(id);
    // Removing the last handler leaves an empty list in the map, which Deliver skips.
    if (it == m_handlers.end() || !it->second.RemoveListener(handler)) {
        Log::Warning("Event handler for event id '{0}' is not subscribed.", id);
        return false;
    }
    return true;
}

std::size_t EventComponent::Count(int id) const {
    auto it = m_handlers.find(id);
    return it == m_handlers.end() ? 0 : it->second.Count();
}

void EventComponent::Fire(eng::Object* sender, std::shared_ptr<EventArgs> args) {
    if (!args) {
        Log::Error("Event is invalid (no arguments).");
        return;
    }
    m_queue.push_back({eng::Ref<eng::Object>(sender), std::move(args)});
}

void EventComponent::FireNow(eng::Object* sender, const EventArgs& args) { Deliver(sender, args); }

void EventComponent::FireNow(eng::Object* sender, const std::shared_ptr<EventArgs>& args) {
    if (!args) {
        Log::Error("Event is invalid (no arguments).");
        return;
    }
    Deliver(sender, *args);
}

void EventComponent::Drain() {
    if (m_draining) return;
    m_draining = true;
    // Index loop: handlers may append to the queue (and reallocate it) while we deliver.
    while (m_head < m_queue.size()) {
        // The event is moved out because a handler's Fire can reallocate the vector under a
        // reference. The head advances first, so QueuedCount excludes the event being delivered.
        // With two queued, if the first handler fires one more, the size becomes 3 and the loop
        // runs until the head is 3.
        Queued event = std::move(m_queue[m_head++]);
        Deliver(event.sender.Get(), *event.args);
    }
    m_queue.clear();  // keeps its capacity for the next frame
    m_head = 0;
    m_draining = false;
}

void EventComponent::Deliver(eng::Object* sender, const EventArgs& args) {
    auto it = m_handlers.find(args.Id());
    if (it == m_handlers.end() || it->second.Empty()) return;
    try {
        // FireNow comes through here too, so its caller gets a log entry, not the std::exception.
        it->second.Invoke(sender, args);
    } catch (const std::exception& e) {
        // One faulty handler must not stop the rest of the frame's events.
        Log::Error("A handler of event id '{0}' failed: {1}", args.Id(), e.what());
    }
}

void EventComponent::OnDestroy() {
    m_queue.clear();
    // Reset together with the queue, since QueuedCount subtracts the head from the size and would
    // wrap around if the head were larger.
    m_head = 0;
    m_handlers.clear();
}

void RegisterEventComponents(eng::ComponentRegistry& registry) {
    registry.Register<EventComponent>("EventComponent");
}

void EventComponent::FireIfPresent(eng::Object* sender, std::shared_ptr<EventArgs> args) {
    if (EventComponent* events = Registry::Get<EventComponent>()) events->Fire(sender, std::move(args));
}

}  // namespace fw
