#pragma once
#include "framework/base/Referenceable.h"

namespace fw {

/// Base of every event's arguments. Each kind has an `EventId` constant that handlers
/// subscribe with; the framework's kinds use ids below 10000, the game's kinds 10000 and up.
/// Arguments made with a kind's `Create` come from a pool and are reused once nobody holds
/// them, so `Clear` must drop everything the arguments reference.
class EventArgs : public Referenceable {
public:
    virtual int Id() const = 0;
    /// Back to the empty state (drops held user data and names).
    virtual void Clear() = 0;
};

}  // namespace fw
