#include "game/ui/framework/UIMessageCenter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "game/runtime/Logger.h"

namespace Korvane {

namespace {

std::string TypeName(const std::type_info& type) {
    if (type == typeid(void)) return "nothing";
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace

UIMessageCenter::UIMessageCenter() = default;
UIMessageCenter::~UIMessageCenter() = default;

void UIMessageCenter::ThrowMismatch(std::size_t index, const std::type_info& given, const std::type_info& wanted) {
    throw std::invalid_argument("argument " + std::to_string(index) + " is " + TypeName(given) + ", the listener takes " +
                                TypeName(wanted));
}

const UIMessageCenter::ListenerBase* UIMessageCenter::Chain::Model() const {
    for (const Entry& e : entries)
        if (!e.removed) return e.listener.get();
    return pending.empty() ? nullptr : pending.front().get();
}

void UIMessageCenter::Chain::Settle() {
    if (hasRemoved) {
        std::erase_if(entries, [](const Entry& e) { return e.removed; });
        hasRemoved = false;
    }
    for (auto& p : pending) entries.push_back({std::move(p), false});
    pending.clear();
}

bool UIMessageCenter::AddEntry(std::string_view e_type, std::unique_ptr<ListenerBase> listener) {
    auto it = m_chains.find(e_type);
    if (it == m_chains.end()) it = m_chains.emplace(std::string(e_type), Chain{}).first;
    Chain& chain = it->second;
    if (const ListenerBase* model = chain.Model(); model && model->Signature() != listener->Signature()) {
        Logger::LogError("UIManager.AddListener: the listeners of \"{0}\" take {1} parameter(s) of other kinds; "
                         "a listener of another parameter list is refused.",
                         std::string(e_type), model->Arity());
        return false;
    }
    if (chain.depth > 0) {
        chain.pending.push_back(std::move(listener));
    } else {
        chain.entries.push_back({std::move(listener), false});
    }
    ++chain.live;
    return true;
}

bool UIMessageCenter::RemoveEntry(std::string_view e_type, const ListenerBase& probe) {
    auto it = m_chains.find(e_type);
    if (it == m_chains.end()) return false;
    Chain& chain = it->second;
    for (std::size_t i = chain.pending.size(); i-- > 0;) {
        if (probe.Same(*chain.pending[i])) {
            chain.pending.erase(chain.pending.begin() + static_cast<std::ptrdiff_t>(i));
            --chain.live;
            return true;
        }
    }
    for (std::size_t i = chain.entries.size(); i-- > 0;) {
        Entry& e = chain.entries[i];
        if (e.removed || !probe.Same(*e.listener)) continue;
        if (chain.depth > 0) {
            e.removed = true;
            chain.hasRemoved = true;
        } else {
            chain.entries.erase(chain.entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
        --chain.live;
        return true;
    }
    return false;
}

void UIMessageCenter::Broadcast(std::string_view e_type, UIArgSpan args) {
    auto it = m_chains.find(e_type);
    if (it == m_chains.end()) return;
    Chain& chain = it->second;
    const std::size_t n = chain.entries.size();
    const ListenerBase* model = nullptr;
    for (std::size_t i = 0; i < n && !model; ++i)
        if (!chain.entries[i].removed) model = chain.entries[i].listener.get();
    if (!model) return;
    if (model->Arity() != args.size()) {
        Logger::LogError("args error!");
        return;
    }
    ++chain.depth;
    struct DepthGuard {
        Chain& chain;
        ~DepthGuard() {
            if (--chain.depth == 0) chain.Settle();
        }
    } guard{chain};
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = chain.entries[i];  // by index: adds go to `pending`, so no reallocation
        if (e.removed) continue;
        try {
            e.listener->Call(args);
        } catch (const std::exception& failure) {
            Logger::LogError("UIManager.Broadcast \"{0}\": listener {1} failed: {2}", std::string(e_type), i,
                             std::string(failure.what()));
            return;
        } catch (...) {
            Logger::LogError("UIManager.Broadcast \"{0}\": listener {1} failed with an unknown error",
                             std::string(e_type), i);
            return;
        }
    }
}

std::size_t UIMessageCenter::ListenerCount(std::string_view e_type) const {
    auto it = m_chains.find(e_type);
    return it == m_chains.end() ? 0 : it->second.live;
}

void UIMessageCenter::Clear() { m_chains.clear(); }

}  // namespace Korvane
