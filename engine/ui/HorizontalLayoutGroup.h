#pragma once
#include "engine/ui/LinearLayoutGroup.h"

namespace eng {

/// Children left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
    static void Reflect(Reflector& r);
};

}  // namespace eng
