#pragma once
#include <functional>

namespace Korvane {

class IWindowManager;

/// Where the runtime finds the window manager: the UI library installs a provider (usually
/// returning its singleton). Without one there are no windows to configure or destroy.
class WindowManagerAccess {
public:
    using Provider = std::function<IWindowManager*()>;

    static void SetProvider(Provider provider);
    /// The window manager, or null without a provider.
    static IWindowManager* Get();

private:
    static Provider& TheProvider();
};

}  // namespace Korvane
