#pragma once
#include "engine/ui/LinearLayoutGroup.h"

namespace eng {

/// Children top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
    static void Reflect(Reflector& r);
};

}  // namespace eng
