#pragma once
#include <string>

#include "engine/core/Object.h"

namespace eng {

/// Base of every loaded content item (text files, templates, materials, clips). An asset is
/// owned by the cache that loaded it; components hold it through `Ref<T>`, which reads empty
/// once the cache unloads it. Saving writes a reference as {"$asset": path}.
class Asset : public Object {
public:
    /// The asset name it was loaded from (a path under the content root); empty for assets
    /// built in code, which therefore cannot be saved by reference.
    const std::string& GetPath() const { return m_path; }
    void SetPath(std::string path) { m_path = std::move(path); }

protected:
    explicit Asset(std::string name = {}) : Object(std::move(name)) {}

private:
    std::string m_path;
};

}  // namespace eng
