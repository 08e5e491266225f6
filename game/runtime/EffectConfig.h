#pragma once
#include <string>
#include <string_view>

namespace Korvane {

/// Pooled visual effects that `BaseEffect` shows by name. The table has no entries in this
/// game; callers build a `Config` directly.
class EffectConfig {
public:
    struct Config {
        std::string Name;
        std::string EffectPath;  ///< template path under the asset root (ends ".tmpl.json")
        bool IsUIEffect = true;
        bool IsLoop = true;      ///< a looping effect lives until it is deleted
        float LiveTime = 0.f;    ///< [Units: s] a non-looping effect deletes itself after this; <= 0: never
    };

    /// The entry declared under `fieldName`; always null, as no entry is declared.
    static const Config* Indexer(std::string_view fieldName);
};

}  // namespace Korvane
