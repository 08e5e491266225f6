#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "game/runtime/DataCenter.h"
#include "game/ui/framework/UIMessageCenter.h"

namespace Korvane {

/// The registrations a model or view made with one message center (the UI message center or
/// DataCenter), so that they can be taken back: the last one of a name on request, all of them
/// when the owner is deleted. Every registration is kept, also a second one under the same
/// name, so none stays behind with a center after its owner is gone.
class UIListenerBook {
public:
    enum class Center { UI, Data };

    explicit UIListenerBook(Center center) : m_center(center) {}
    ~UIListenerBook() { RemoveAll(); }
    UIListenerBook(const UIListenerBook&) = delete;
    UIListenerBook& operator=(const UIListenerBook&) = delete;

    /// Registers `callback` under `msg_name` with the center and records it.
    /// False, with an error line, when the center refuses it, when there is no window manager
    /// (UI), or when a parameter is of a kind DataCenter does not carry (Data).
    template <class... A>
    [[nodiscard]] bool Add(std::string_view msg_name, eng::Delegate<void(A...)> callback) {
        if (m_center == Center::UI) return AddTo<Center::UI>(msg_name, std::move(callback));
        if constexpr (DataListenable<A...>) {
            return AddTo<Center::Data>(msg_name, std::move(callback));
        } else {
            ReportRefused(msg_name, "DataCenter carries only bool, int32_t, float, std::string and object pointers");
            return false;
        }
    }
    /// Takes back the last registration under `msg_name`; false when there is none.
    bool RemoveLast(std::string_view msg_name);
    /// Takes back every registration.
    void RemoveAll();
    /// Registrations held under `msg_name`.
    std::size_t Count(std::string_view msg_name) const;

private:
    struct StoredBase {
        virtual ~StoredBase() = default;
        virtual void RemoveFrom(std::string_view msg_name) = 0;
    };
    template <Center C, class... A>
    struct Stored final : StoredBase {
        explicit Stored(eng::Delegate<void(A...)> d) : delegate(std::move(d)) {}
        void RemoveFrom(std::string_view msg_name) override {
            if constexpr (C == Center::UI) {
                if (UIMessageCenter* ui = UICenter()) ui->RemoveListener(msg_name, delegate);
            } else if (DataCenter* data = DataCenter::Current()) {
                data->RemoveListener(msg_name, delegate);
            }
        }
        eng::Delegate<void(A...)> delegate;
    };
    template <class T>
    static constexpr bool DataKind = std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                                     std::is_same_v<T, std::string> ||
                                     (std::is_pointer_v<T> && std::is_base_of_v<eng::Object, std::remove_cv_t<std::remove_pointer_t<T>>>);
    template <class... A>
    static constexpr bool DataListenable = (DataKind<std::remove_cvref_t<A>> && ...);
    template <Center C, class... A>
    [[nodiscard]] bool AddTo(std::string_view msg_name, eng::Delegate<void(A...)> callback) {
        bool added = false;
        if constexpr (C == Center::UI) {
            if (UIMessageCenter* center = UICenter()) {
                added = center->AddListener(msg_name, callback);
            } else {
                ReportRefused(msg_name, "there is no window manager");
            }
        } else {
            added = DataCenter::Instance().AddListener(msg_name, callback);
        }
        if (added) m_entries.emplace_back(std::string(msg_name), std::make_unique<Stored<C, A...>>(std::move(callback)));
        return added;
    }
    /// The window manager's message center, or null when there is no window manager.
    static UIMessageCenter* UICenter();
    static void ReportRefused(std::string_view msg_name, std::string_view reason);

    Center m_center;
    std::vector<std::pair<std::string, std::unique_ptr<StoredBase>>> m_entries;
};

}  // namespace Korvane
