#pragma once
// The content validator: reads the fifteen tables, "DefaultConfig" and the authored scenes
// with the game's own row classes and checks the rules that span them — every id a column
// names exists in the table it points into, the shop's car layout, the drop list, the scene
// keys of the chapter rows, the spawn markers of the scenes, and that every audio asset a
// table names is one the sound synthesiser makes. Each broken rule is one ContentViolation
// naming file, row and column.

#include <vector>

#include "tools/validator/ContentFiles.h"
#include "tools/validator/ContentViolation.h"

namespace Korvane {

class ContentValidator {
public:
    /// Every violation found in `files`, grouped by rule, in file order within a rule.
    static std::vector<ContentViolation> Validate(const ContentFiles& files);
};

}  // namespace Korvane
