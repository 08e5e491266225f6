/*
 * Keeps a record of each accepted registration so that it can be taken back from its message
 * center. Add in the header fills m_entries; RemoveLast and RemoveAll empty it and call the center
 * through the stored delegate.
 */
#include "game/ui/framework/UIListenerBook.h"

#include "game/runtime/Logger.h"
#include "game/ui/framework/UIManager.h"

namespace Korvane {

UIMessageCenter* UIListenerBook::UICenter() {
    UIManager* manager = UIManager::Current();
    return manager ? &manager->MessageCenter() : nullptr;
}

void UIListenerBook::ReportRefused(std::string_view msg_name, std::string_view reason) {
    Logger::LogError("AddListener : the listener of {0} is refused: {1}", std::string(msg_name), std::string(reason));
}

bool UIListenerBook::RemoveLast(std::string_view msg_name) {
    // Runs from the back to find the newest entry; testing before the decrement stops the unsigned
    // index at zero.
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        if (m_entries[i].first != msg_name) continue;
        std::unique_ptr<StoredBase> stored = std::move(m_entries[i].second);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
        stored->RemoveFrom(msg_name);
        return true;
    }
    return false;
}

void UIListenerBook::RemoveAll() {
    // Moved to a local first, so the book is already empty while the centers are being called.
    std::vector<std::pair<std::string, std::unique_ptr<StoredBase>>> entries = std::move(m_entries);
    m_entries.clear();
    for (auto& [name, stored] : entries) stored->RemoveFrom(name);
}

std::size_t UIListenerBook::Count(std::string_view msg_name) const {
    std::size_t n = 0;
    for (const auto& entry : m_entries)
        if (entry.first == msg_name) ++n;
    return n;
}

}  // namespace Korvane
