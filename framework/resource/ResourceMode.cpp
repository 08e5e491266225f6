/*
 * Gives each resource mode its fixed name for messages.
 */
#include "framework/resource/ResourceMode.h"

namespace fw {

std::string_view ResourceModeName(ResourceMode mode) {
    switch (mode) {
        case ResourceMode::Unspecified: return "Unspecified";
        case ResourceMode::Package: return "Package";
        case ResourceMode::Updatable: return "Updatable";
        case ResourceMode::UpdatableWhilePlaying: return "UpdatableWhilePlaying";
    }
    // Reached only when the value matches no enumerator, for example after a cast.
    return "Unknown";
}

}  // namespace fw
