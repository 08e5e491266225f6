// Object::Instantiate: a live subtree is copied by writing it in clone mode and reading the
// document back. References inside the subtree land on the copies; references leaving it
// (scene objects elsewhere, assets) keep their targets. The copy keeps the original's name
// unchanged (no suffix): the game names its clones itself and looks children up by name.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "engine/core/ObjectSerializer.h"
#include "engine/core/ReadContext.h"
#include "engine/core/WriteContext.h"

namespace eng {

GameObject* Object::Instantiate(const GameObject& original, Transform* parent) {
    LoadReport report;
    WriteContext writer(WriteContext::Mode::Clone, &report);
    const nlohmann::json document = {{"objects", nlohmann::json::array({ObjectSerializer::WriteObject(original, writer)})}};
    ReadContext reader(fmt::format("(clone of '{}')", original.GetName()), report);
    reader.SetExternals(&writer.Externals());
    const std::vector<GameObject*> roots = ObjectSerializer::Instantiate(document, reader, parent);
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace eng
