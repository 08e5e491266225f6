#pragma once
#include <cstdint>
#include <string>

namespace Korvane {

/// What the error report lines say about the machine. Read once and kept.
class DeviceInfo {
public:
    /// The machine's product name (DMI), else "Linux".
    static const std::string& Model();
    /// A stable, anonymous id of this machine for this game: a hash of the machine id, never
    /// the machine id itself; "unknown" when none can be read.
    static const std::string& UniqueId();
    /// Bytes of heap in use by this process now (0 when the C library cannot say).
    static int64_t UsedHeapBytes();
};

}  // namespace Korvane
