/*
 * Collects read requests and serves them in batches, handing each result to a callback whether the
 * read worked or not.
 */
#include "framework/base/TextLoadQueue.h"

#include <algorithm>

#include "framework/base/ITextSource.h"

namespace fw {

void TextLoadQueue::Enqueue(std::string assetName, int priority, UserData userData, float requestTime) {
    m_pending.push_back({std::move(assetName), priority, std::move(userData), requestTime});
}

void TextLoadQueue::Complete(const ITextSource* source, float now, const Completion& done) {
    if (m_pending.empty()) return;
    m_running.clear();
    // Emptying m_pending before the callbacks run lets them call Enqueue without disturbing the
    // loop below; both vectors keep their capacity for reuse.
    m_running.swap(m_pending);
    // Priorities 0, 5, 0 run as 5 and then the two zeros in request order, which needs the stable
    // sort.
    std::stable_sort(m_running.begin(), m_running.end(),
                     [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (Request& request : m_running) {
        Result result;
        result.assetName = std::move(request.assetName);
        result.userData = std::move(request.userData);
        result.durationSeconds = now - request.requestTime;
        if (!source) {
            result.errorMessage = "no content source is set for '" + result.assetName + "'";
        } else {
            result.success = source->ReadText(result.assetName, result.text, result.errorMessage);
        }
        done(result);
    }
    m_running.clear();
}

}  // namespace fw
