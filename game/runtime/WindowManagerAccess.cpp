#include "game/runtime/WindowManagerAccess.h"

namespace Korvane {

WindowManagerAccess::Provider& WindowManagerAccess::TheProvider() {
    static Provider provider;
    return provider;
}

void WindowManagerAccess::SetProvider(Provider provider) { TheProvider() = std::move(provider); }

IWindowManager* WindowManagerAccess::Get() {
    const Provider& provider = TheProvider();
    return provider ? provider() : nullptr;
}

}  // namespace Korvane
