#pragma once

namespace Korvane {

/// Something its owner ends explicitly.
class IDelete {
public:
    virtual ~IDelete() = default;
    virtual void Delete() = 0;
};

}  // namespace Korvane
