#pragma once
#include <memory>

namespace fw {

/// Common polymorphic root of everything passed around as user data (entity records,
/// procedure owners, event arguments, variables): "is a ChariotData" is a
/// `std::dynamic_pointer_cast`, and identity is pointer identity.
class Referenceable {
public:
    virtual ~Referenceable() = default;

protected:
    Referenceable() = default;
    Referenceable(const Referenceable&) = default;
    Referenceable& operator=(const Referenceable&) = default;
};

/// Optional caller data carried through an asynchronous operation to its completion event.
using UserData = std::shared_ptr<Referenceable>;

}  // namespace fw
