/*
 * Turns injected device events into a per-frame picture of pointers, keys and axes. Pointer and
 * key events are reported to the observer and queued; BeginFrame then moves them into the visible
 * state, holding back what would hide an earlier change. Axes skip the queue and change at once.
 * Reset clears both the queues and the visible state.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace eng {

void InputState::InjectPointer(int id, PointerPhase phase, Vector2 screenPosition) {
    if (m_observer) {
        InputEvent e;
        e.kind = InputEvent::Kind::Pointer;
        e.id = id;
        e.phase = phase;
        e.position = screenPosition;
        m_observer(e);
    }
    m_pendingPointers.push_back({id, phase, screenPosition});
}

void InputState::InjectKey(Key key, bool down) {
    // The key is later used as a direct index into m_keys, which has Count entries.
    if (key == Key::Unknown || key >= Key::Count) return;
    if (m_observer) {
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.key = key;
        e.down = down;
        m_observer(e);
    }
    m_pendingKeys.emplace_back(key, down);
}

void InputState::SetAxis(std::string_view name, float value) {
    // Clamped before the observer runs, so a recording holds the value that was really stored.
    value = std::clamp(value, -1.f, 1.f);
    if (m_observer) {
        InputEvent e;
        e.kind = InputEvent::Kind::Axis;
        e.axis = std::string(name);
        e.value = value;
        m_observer(e);
    }
    for (auto& axis : m_axes)
        if (axis.name == name) {
            axis.value = value;
            return;
        }
    m_axes.push_back({std::string(name), value});
}

void InputState::Reset() {
    // A default InputEvent has kind Reset, so this reports the reset itself.
    if (m_observer) m_observer(InputEvent{});
    m_pointers.clear();
    m_pendingPointers.clear();
    m_pendingKeys.clear();
    m_keys = {};
    m_axes.clear();
}

// Goes through the public calls, so an observer also hears replayed events.
void InputState::Apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Pointer: InjectPointer(e.id, e.phase, e.position); break;
        case InputEvent::Kind::Key: InjectKey(e.key, e.down); break;
        case InputEvent::Kind::Axis: SetAxis(e.axis, e.value); break;
        case InputEvent::Kind::Reset: Reset(); break;
    }
}

const PointerState* InputState::FindPointer(int id) const {
    for (const auto& p : m_pointers)
        if (p.id == id) return &p;
    return nullptr;
}

void InputState::BeginFrame() {
    // Pointers that ended last frame are gone; the rest rest until an event moves them.
    std::erase_if(m_pointers, [](const PointerState& p) {
        return p.phase == PointerPhase::Ended || p.phase == PointerPhase::Canceled;
    });
    for (auto& p : m_pointers) {
        p.phase = PointerPhase::Stationary;
        p.delta = {};
    }
    m_touchedThisFrame.clear();
    while (!m_pendingPointers.empty()) {
        // For a tap queued as Began and Ended, the first frame applies Began and stops at Ended,
        // the second applies Ended, and the third removes the pointer. Stopping holds up the whole
        // queue, other pointers included, which keeps the events in order.
        const PointerEvent e = m_pendingPointers.front();
        const bool touched = std::find(m_touchedThisFrame.begin(), m_touchedThisFrame.end(), e.id) !=
                             m_touchedThisFrame.end();
        auto it = std::find_if(m_pointers.begin(), m_pointers.end(), [&](const PointerState& p) { return p.id == e.id; });
        // A second change of the same pointer waits, so every phase is visible for a frame; moves merge.
        if (touched && !(e.phase == PointerPhase::Moved && it != m_pointers.end() && it->phase != PointerPhase::Ended))
            break;
        m_pendingPointers.pop_front();
        if (it == m_pointers.end()) {
            if (e.phase == PointerPhase::Ended || e.phase == PointerPhase::Canceled) continue;  // never seen
            m_pointers.push_back({e.id, e.position, {}, PointerPhase::Began});
        } else {
            // Merged moves add up: going from x 10 to 14 and then 19 in one frame gives a delta of
            // 4 + 5 = 9.
            it->delta = it->delta + (e.position - it->position);
            it->position = e.position;
            // A pointer that began this frame stays Began through later moves, so the press is not
            // lost.
            if (it->phase != PointerPhase::Began || e.phase != PointerPhase::Moved) it->phase = e.phase;
            if (e.phase == PointerPhase::Began) it->phase = PointerPhase::Moved;  // a repeated press reads as a move
        }
        if (!touched) m_touchedThisFrame.push_back(e.id);
    }

    for (auto& k : m_keys) k.pressedFrame = k.releasedFrame = false;
    std::vector<Key> changed;
    while (!m_pendingKeys.empty()) {
        auto [key, down] = m_pendingKeys.front();
        KeyState& k = m_keys[Index(key)];
        // Only a reversal of a key already changed this frame waits; a repeat of its present state
        // is dropped below.
        if (std::find(changed.begin(), changed.end(), key) != changed.end() && k.down != down) break;
        m_pendingKeys.pop_front();
        if (k.down == down) continue;
        k.down = down;
        (down ? k.pressedFrame : k.releasedFrame) = true;
        changed.push_back(key);
    }
}

float InputState::GetAxis(std::string_view name) const {
    float value = 0.f;
    for (const auto& axis : m_axes)
        if (axis.name == name) value = axis.value;
    auto key = [&](Key k) { return GetKey(k) ? 1.f : 0.f; };
    // Two keys for one direction count once, so Right and D together are still cancelled by Left
    // alone. A stick at 0.5 plus Right makes 1.5, which the last clamp cuts to 1.
    if (name == "Horizontal")
        value += std::clamp(key(Key::Right) + key(Key::D), 0.f, 1.f) - std::clamp(key(Key::Left) + key(Key::A), 0.f, 1.f);
    else if (name == "Vertical")
        value += std::clamp(key(Key::Up) + key(Key::W), 0.f, 1.f) - std::clamp(key(Key::Down) + key(Key::S), 0.f, 1.f);
    return std::clamp(value, -1.f, 1.f);
}

}  // namespace eng
