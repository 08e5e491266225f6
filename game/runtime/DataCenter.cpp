#include "game/runtime/DataCenter.h"

#include <algorithm>
#include <exception>

#include "game/runtime/Logger.h"

namespace Korvane {

DataCenter::DataCenter() = default;
DataCenter::~DataCenter() = default;

void DataCenter::Init() { data_message_center = std::make_unique<std::map<std::string, Chain, std::less<>>>(); }

void DataCenter::Dispose() { data_message_center.reset(); }

const DataCenter::ListenerBase* DataCenter::Chain::Model() const {
    for (const Entry& e : entries)
        if (!e.removed) return e.listener.get();
    return pending.empty() ? nullptr : pending.front().get();
}

void DataCenter::Chain::Settle() {
    if (hasRemoved) {
        std::erase_if(entries, [](const Entry& e) { return e.removed; });
        hasRemoved = false;
    }
    for (auto& p : pending) entries.push_back({std::move(p), false});
    pending.clear();
}

bool DataCenter::AddEntry(std::string_view e_type, std::unique_ptr<ListenerBase> listener) {
    if (!data_message_center) Init();
    auto it = data_message_center->find(e_type);
    if (it == data_message_center->end()) it = data_message_center->emplace(std::string(e_type), Chain{}).first;
    Chain& chain = it->second;
    if (const ListenerBase* model = chain.Model(); model && model->Signature() != listener->Signature()) {
        Logger::LogError("DataCenter.AddListener: the listeners of \"{0}\" take {1} parameter(s) of other kinds; "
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

void DataCenter::RemoveEntry(std::string_view e_type, const ListenerBase& probe) {
    if (!data_message_center) return;
    auto it = data_message_center->find(e_type);
    if (it == data_message_center->end()) return;
    Chain& chain = it->second;
    // The last occurrence: pending ones were added last.
    for (std::size_t i = chain.pending.size(); i-- > 0;) {
        if (probe.Same(*chain.pending[i])) {
            chain.pending.erase(chain.pending.begin() + static_cast<std::ptrdiff_t>(i));
            --chain.live;
            return;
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
        return;
    }
}

void DataCenter::Broadcast(std::string_view e_type, const DataArgs& args) {
    if (!data_message_center) return;
    auto it = data_message_center->find(e_type);
    if (it == data_message_center->end()) return;
    Chain& chain = it->second;
    const std::size_t n = chain.entries.size();
    const ListenerBase* model = nullptr;
    for (std::size_t i = 0; i < n && !model; ++i)
        if (!chain.entries[i].removed) model = chain.entries[i].listener.get();
    if (!model) return;
    if (model->Arity() != args.size()) {
        Logger::LogError(" args error!");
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
        // By index: adds during the broadcast go to `pending`, so `entries` never reallocates.
        const Entry& e = chain.entries[i];
        if (e.removed) continue;
        try {
            e.listener->Call(args);
        } catch (const std::exception& failure) {
            Logger::LogError("DataCenter.Broadcast \"{0}\": listener {1} failed: {2}", std::string(e_type), i,
                             std::string(failure.what()));
            return;
        } catch (...) {
            Logger::LogError("DataCenter.Broadcast \"{0}\": listener {1} failed with an unknown error",
                             std::string(e_type), i);
            return;
        }
    }
}

std::size_t DataCenter::ListenerCount(std::string_view e_type) const {
    if (!data_message_center) return 0;
    auto it = data_message_center->find(e_type);
    return it == data_message_center->end() ? 0 : it->second.live;
}

bool DataCenter::HasEntry(std::string_view e_type) const {
    return data_message_center && data_message_center->find(e_type) != data_message_center->end();
}

}  // namespace Korvane
