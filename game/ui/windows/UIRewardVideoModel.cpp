#include "game/ui/windows/UIRewardVideoModel.h"

#include <algorithm>
#include <cmath>

namespace Korvane {

void UIRewardVideoModel::OnEnabled(const UIArgs& args) {
    const float* asked = UIArg<float>(args, 0);
    seconds = asked && std::isfinite(*asked) && *asked > 0.f ? *asked : DefaultSeconds;
    remaining = seconds;
    const Answer* answer = UIArg<Answer>(args, 1);
    m_answer = answer ? *answer : Answer();
}

void UIRewardVideoModel::OnDisabled() { Give(false); }

bool UIRewardVideoModel::Advance(float dt) {
    if (std::isfinite(dt) && dt > 0.f) remaining = std::max(0.f, remaining - dt);
    return remaining <= 0.f;
}

void UIRewardVideoModel::Give(bool completed) {
    // Taken first: the answer may open the window again, which stores a new one.
    Answer answer = std::move(m_answer);
    m_answer = nullptr;
    if (answer) answer(completed);
}

}  // namespace Korvane
