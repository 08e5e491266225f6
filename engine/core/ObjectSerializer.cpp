/*
 * Converts live object trees to JSON and back. Reading goes through Builder, which creates the
 * whole tree before it reads component fields, so a field can refer to an object that appears
 * later in the document; roots stay inactive until the fields are in. A template instance is built
 * by a nested Builder with its own ReadContext, then adjusted by the instance node's keys,
 * children and overrides. Writing likewise gives ids to whole trees before it writes the first
 * node. Problems in the input are reported to the context with their path, and reading goes on
 * with whatever is still usable.
 */
#include "engine/core/ObjectSerializer.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/IAssetResolver.h"
#include "engine/core/Layers.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/WriteContext.h"

namespace eng {

namespace {

constexpr std::string_view kObjectKeys[] = {"id",       "name",     "tag",   "layer",      "active", "position",
                                            "euler",    "rotation", "scale", "components", "children"};
constexpr std::string_view kTemplateKeys[] = {"template", "overrides"};

// A template instance may not list "components": its components come from the template and are
// changed through "overrides". In turn, "template" and "overrides" are known only on instances.
// ApplyObjectKeys warns about whatever this rejects.
bool IsKnownKey(std::string_view key, bool templateInstance) {
    if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) != std::end(kObjectKeys))
        return !templateInstance || key != "components";
    return templateInstance &&
           std::find(std::begin(kTemplateKeys), std::end(kTemplateKeys), key) != std::end(kTemplateKeys);
}

// Reads the fields (and "enabled") of one component node; "type" was used to create it.
void ReadComponentFields(Component& c, const ComponentType& type, const Json& node, ReadContext& ctx) {
    for (const auto& [key, value] : node.items()) {
        if (key == "type") continue;
        ReadContext::PathScope scope(ctx, key);
        if (key == "enabled") {
            if (!value.is_boolean()) {
                ctx.Error("expected true or false, got " + detail::DescribeJson(value));
            } else if (type.setEnabled) {
                // Types without an enable switch accept "enabled": true silently, since it asks
                // for nothing; only false earns a warning.
                type.setEnabled(c, value.get<bool>());
            } else if (!value.get<bool>()) {
                ctx.Warning("components of type '" + type.name + "' cannot be disabled; ignored");
            }
            continue;
        }
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            ctx.Warning("unknown field '" + key + "' of component type '" + type.name + "'; ignored");
            continue;
        }
        field->read(static_cast<void*>(&c), value, ctx);
    }
}

// A component that exists but whose fields are still unread. `node` points into the JSON document,
// which must therefore outlive ReadFields. The path is copied because the scopes that formed it
// have closed by the time the fields are read.
struct PendingComponent {
    Component* component;
    const ComponentType* type;
    const Json* node;
    std::string path;
};

// Overrides waiting for the components to be read. `rootName` is the name the template gave its
// root, kept because the instance may rename it while override keys are matched against the
// template's name.
struct PendingOverrides {
    GameObject* root;
    std::string rootName;
    std::string templatePath;
    const Json* overrides;
    std::string path;
};

// One read: builds objects (pass 1), then reads fields and overrides (pass 2), then gives the
// roots their active flags back (pass 3).
class Builder {
public:
    explicit Builder(ReadContext& ctx) : m_ctx(ctx) {}

    GameObject* Build(const Json& node, Transform* parent, bool isRoot, int depth);
    void ReadFields();
    // Call after ReadFields, so that whatever activation triggers finds the fields filled in.
    void Activate() {
        for (auto& [go, active] : m_roots) go->SetActive(active);
    }
    // Lets an enclosing builder take over the flag of a template's root, which the nested builder
    // records but does not apply.
    bool RootActive(std::size_t i) const { return m_roots[i].second; }

private:
    GameObject* BuildTemplateInstance(const Json& node, Transform* parent, bool isRoot, int depth);
    // Name, tag, layer, pose and id; `active` gets the node's flag when it has one.
    void ApplyObjectKeys(GameObject& go, const Json& node, bool& active, bool templateInstance);
    void BuildComponents(GameObject& go, const Json& list);
    void BuildChildren(GameObject& go, const Json& node, int depth);
    void ApplyOverrides(const PendingOverrides& pending);
    // A root's flag is only recorded here and waits for Activate; a child can take its own at
    // once.
    void Place(GameObject& go, bool isRoot, bool active) {
        if (isRoot)
            m_roots.emplace_back(&go, active);
        else
            go.SetActive(active);  // an ancestor root is held inactive: no hooks run yet
    }

    ReadContext& m_ctx;
    std::vector<std::pair<GameObject*, bool>> m_roots;
    std::vector<PendingComponent> m_components;
    std::vector<PendingOverrides> m_overrides;
};

// Creates one object with its components and children, without reading component fields. Returns
// null after reporting an error, which skips this node and its subtree while siblings are still
// built.
GameObject* Builder::Build(const Json& node, Transform* parent, bool isRoot, int depth) {
    if (!node.is_object()) {
        m_ctx.Error("expected an object, got " + detail::DescribeJson(node));
        return nullptr;
    }
    // A root has depth 0 and each "children" level adds one, so a node at exactly MaxDepth is
    // still built. A template's root takes the depth of its instance node, so nesting through
    // templates counts as well.
    if (depth > ObjectSerializer::MaxDepth) {
        m_ctx.Error(fmt::format("objects nested deeper than {} levels; the rest is skipped", ObjectSerializer::MaxDepth));
        return nullptr;
    }
    if (node.contains("template")) return BuildTemplateInstance(node, parent, isRoot, depth);

    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string()) {
            name = it->get<std::string>();
        } else {
            ReadContext::PathScope scope(m_ctx, "name");
            m_ctx.Error("expected a string, got " + detail::DescribeJson(*it));
        }
    }
    GameObject* go = GameObject::Create(name, parent);
    if (!go) {
        m_ctx.Error("cannot create object '" + name + "': no world is current");
        return nullptr;
    }
    // Must come before the components are added: on an active object they would come to life with
    // their fields still unread.
    if (isRoot) go->SetActive(false);
    if (auto it = node.find("components"); it != node.end()) {
        ReadContext::PathScope scope(m_ctx, "components");
        BuildComponents(*go, *it);
    }
    bool active = true;
    ApplyObjectKeys(*go, node, active, false);
    Place(*go, isRoot, active);
    BuildChildren(*go, node, depth);
    return go;
}

// Builds the template's tree through a nested Builder, then applies this node's own keys on top.
// Errors inside the template are reported under the template's file, and a further error here
// names the instance that asked for it.
GameObject* Builder::BuildTemplateInstance(const Json& node, Transform* parent, bool isRoot, int depth) {
    const Json& pathNode = node["template"];
    std::string path;
    {
        ReadContext::PathScope scope(m_ctx, "template");
        if (!pathNode.is_string()) {
            m_ctx.Error("expected a template path, got " + detail::DescribeJson(pathNode));
            return nullptr;
        }
        path = pathNode.get<std::string>();
        auto& stack = m_ctx.TemplateStack();
        // The stack holds the files that enclose this one. If a includes b and b includes a, the
        // second request finds a on the stack and reports "a -> b -> a". The depth limit would not
        // end such a loop when the inclusion is at the template's root, as the depth is passed on
        // unchanged there.
        if (path == m_ctx.File() || std::find(stack.begin(), stack.end(), path) != stack.end()) {
            std::string chain;
            for (const std::string& s : stack) chain += s + " -> ";
            m_ctx.Error("template '" + path + "' includes itself (" + chain + m_ctx.File() + " -> " + path + ")");
            return nullptr;
        }
        if (!m_ctx.Assets()) {
            m_ctx.Error("cannot load template '" + path + "': no asset loader for this read");
            return nullptr;
        }
    }
    std::string error;
    const Json* document = m_ctx.Assets()->ResolveTemplate(path, error);
    if (!document) {
        ReadContext::PathScope scope(m_ctx, "template");
        m_ctx.Error("cannot load template '" + path + "': " + error);
        return nullptr;
    }

    // The nested context shares the report and asset loader but registers ids on its own, so
    // template ids do not clash with ids in the including file, nor do two instances of one
    // template with each other.
    ReadContext nested(path, m_ctx.Report(), m_ctx.Assets());
    nested.TemplateStack() = m_ctx.TemplateStack();
    nested.TemplateStack().push_back(m_ctx.File());
    if (!ObjectSerializer::CheckDocument(*document, "template/1", true, nested)) {
        ReadContext::PathScope scope(m_ctx, "template");
        m_ctx.Error("template '" + path + "' is not usable (see the messages above)");
        return nullptr;
    }
    Builder inner(nested);
    GameObject* root = nullptr;
    {
        ReadContext::PathScope objects(nested, "objects");
        ReadContext::PathScope first(nested, std::size_t{0});
        // Built as a root even when the instance is a child, so that the template's tree stays
        // inactive while it is being filled.
        root = inner.Build((*document)["objects"][0], parent, true, depth);
    }
    if (!root) {
        ReadContext::PathScope scope(m_ctx, "template");
        m_ctx.Error("template '" + path + "' produced no object");
        return nullptr;
    }
    // Template fields are read before this node's keys are applied. If the template sets its pose
    // through a Transform component entry, the instance's "position" or "scale" therefore still
    // wins.
    inner.ReadFields();

    const std::string rootName = root->GetName();
    if (auto it = node.find("name"); it != node.end()) {
        ReadContext::PathScope scope(m_ctx, "name");
        if (it->is_string())
            root->SetName(it->get<std::string>());
        else
            m_ctx.Error("expected a string, got " + detail::DescribeJson(*it));
    }
    // The template's own flag is the default and an "active" key on the instance replaces it. The
    // nested builder's Activate is not called; Place below hands the flag to this builder instead.
    bool active = inner.RootActive(0);
    ApplyObjectKeys(*root, node, active, true);
    if (auto it = node.find("overrides"); it != node.end()) {
        ReadContext::PathScope scope(m_ctx, "overrides");
        // Applied in this builder's ReadFields, after the nested one has read the template's
        // fields and the template's own inner overrides, so the outermost file has the last word.
        m_overrides.push_back({root, rootName, path, &*it, m_ctx.Path()});
    }
    Place(*root, isRoot, active);
    // These children come in addition to the ones the template brought.
    BuildChildren(*root, node, depth);
    return root;
}

// Applies the keys that are present and leaves everything else as it was, which for a template
// instance means the template's values. `active` must hold the default on entry, because a missing
// or bad flag leaves it unchanged. The name is handled by the callers.
void Builder::ApplyObjectKeys(GameObject& go, const Json& node, bool& active, bool templateInstance) {
    for (const auto& [key, value] : node.items()) {
        if (IsKnownKey(key, templateInstance)) continue;
        ReadContext::PathScope scope(m_ctx, key);
        m_ctx.Warning("unknown key '" + key + "'; ignored");
    }
    // The result must be kept in a named variable: the key stays on the error path only as long as
    // that scope object lives.
    auto scopeFor = [&](const char* key) { return std::make_unique<ReadContext::PathScope>(m_ctx, key); };
    if (auto it = node.find("id"); it != node.end()) {
        auto scope = scopeFor("id");
        // Registering the object under its id now, before any fields of this builder are read, is
        // what lets those fields refer to it.
        if (!it->is_number_integer())
            m_ctx.Error("expected an integer id, got " + detail::DescribeJson(*it));
        else if (!m_ctx.RegisterId(it->get<std::int64_t>(), go))
            m_ctx.Error(fmt::format("id {} is used twice in this file", it->get<std::int64_t>()));
    }
    if (auto it = node.find("tag"); it != node.end()) {
        auto scope = scopeFor("tag");
        if (it->is_string())
            go.SetTag(it->get<std::string>());
        else
            m_ctx.Error("expected a string, got " + detail::DescribeJson(*it));
    }
    if (auto it = node.find("layer"); it != node.end()) {
        auto scope = scopeFor("layer");
        // A layer may be given by name or by number. WriteNode prefers the name and uses the
        // number for layers that have none.
        if (it->is_string()) {
            const int index = m_ctx.Layers().Index(it->get_ref<const std::string&>());
            if (index < 0)
                m_ctx.Error("unknown layer '" + it->get<std::string>() + "'");
            else
                go.SetLayer(index);
        } else {
            std::int64_t index = 0;
            if (detail::ReadInteger(*it, 0, LayerTable::Count - 1, index, m_ctx)) go.SetLayer(static_cast<int>(index));
        }
    }
    if (auto it = node.find("active"); it != node.end()) {
        auto scope = scopeFor("active");
        (void)FieldCodec<bool>::Read(*it, active, m_ctx);  // a bad value is reported; the default stays
    }
    Transform& t = go.GetTransform();
    Vector3 v;
    if (auto it = node.find("position"); it != node.end()) {
        auto scope = scopeFor("position");
        if (FieldCodec<Vector3>::Read(*it, v, m_ctx)) t.SetLocalPosition(v);
    }
    if (auto it = node.find("euler"); it != node.end()) {
        auto scope = scopeFor("euler");
        if (FieldCodec<Vector3>::Read(*it, v, m_ctx)) t.SetLocalEulerAngles(v);
    }
    // Read after "euler", so when a node has both, the quaternion wins.
    if (auto it = node.find("rotation"); it != node.end()) {
        auto scope = scopeFor("rotation");
        float q[4];
        // The order is x, y, z, w, as WriteNode writes it. Normalising removes the small length
        // error of rounded or hand-written numbers.
        if (detail::ReadFloatArray(*it, q, 4, m_ctx)) t.SetLocalRotation(Quaternion{q[0], q[1], q[2], q[3]}.Normalized());
    }
    if (auto it = node.find("scale"); it != node.end()) {
        auto scope = scopeFor("scale");
        if (FieldCodec<Vector3>::Read(*it, v, m_ctx)) t.SetLocalScale(v);
    }
}

// Creates the components in list order and queues each for ReadFields. A bad entry is reported and
// skipped without stopping the others.
void Builder::BuildComponents(GameObject& go, const Json& list) {
    if (!list.is_array()) {
        m_ctx.Error("expected an array of components, got " + detail::DescribeJson(list));
        return;
    }
    const ComponentRegistry& registry = m_ctx.Registry();
    for (std::size_t i = 0; i < list.size(); ++i) {
        ReadContext::PathScope scope(m_ctx, i);
        const Json& node = list[i];
        const auto typeIt = node.is_object() ? node.find("type") : node.end();
        // The tests run in this order so that typeIt is dereferenced only when the key was found.
        if (!node.is_object() || typeIt == node.end() || !typeIt->is_string()) {
            m_ctx.Error("expected a component {\"type\": name, ...}; skipped");
            continue;
        }
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        const ComponentType* type = registry.Find(typeName);
        if (!type) {
            ReadContext::PathScope typeScope(m_ctx, "type");
            m_ctx.Error("unknown component type '" + typeName + "'; component skipped");
            continue;
        }
        Component* component = nullptr;
        // The object already has its Transform, so an entry of that type fills in the existing one
        // instead of adding a second. Its fields are read later than the node's "position",
        // "euler" and "scale", and so take precedence on a plain object.
        if (type->type == std::type_index(typeid(Transform))) {
            component = &go.GetTransform();
        } else if (!type->factory) {
            ReadContext::PathScope typeScope(m_ctx, "type");
            m_ctx.Error("component type '" + typeName + "' is abstract; component skipped");
            continue;
        } else {
            component = go.AddComponent(type->factory());
        }
        m_components.push_back({component, type, &node, m_ctx.Path()});
    }
}

void Builder::BuildChildren(GameObject& go, const Json& node, int depth) {
    auto it = node.find("children");
    if (it == node.end()) return;
    ReadContext::PathScope scope(m_ctx, "children");
    if (!it->is_array()) {
        m_ctx.Error("expected an array of objects, got " + detail::DescribeJson(*it));
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        ReadContext::PathScope item(m_ctx, i);
        // The result is ignored on purpose: a child that fails has reported its error, and the
        // next one is still built.
        Build((*it)[i], &go.GetTransform(), false, depth + 1);
    }
}

// Components come first and overrides second, so an override replaces the value the field was
// given before. SetPath puts back the path saved with each entry, so messages point to the right
// node although the walk through the document is over.
void Builder::ReadFields() {
    for (const PendingComponent& p : m_components) {
        m_ctx.SetPath(p.path);
        ReadComponentFields(*p.component, *p.type, *p.node, m_ctx);
    }
    for (const PendingOverrides& p : m_overrides) {
        m_ctx.SetPath(p.path);
        ApplyOverrides(p);
    }
    m_ctx.SetPath({});
}

// Each key names an object and a component type. For a template root "Car", both
// "Car/Wheel/MeshFilter" and "Wheel/MeshFilter" reach the MeshFilter of its child Wheel. A key
// that cannot be resolved is reported and the remaining ones are still applied.
void Builder::ApplyOverrides(const PendingOverrides& p) {
    if (!p.overrides->is_object()) {
        m_ctx.Error("expected an object {\"ObjectPath/ComponentType\": {fields}}, got " +
                    detail::DescribeJson(*p.overrides));
        return;
    }
    for (const auto& [key, value] : p.overrides->items()) {
        ReadContext::PathScope scope(m_ctx, key);
        // The last slash separates the type, since the object path may contain slashes itself.
        // "MeshFilter" and "Wheel/" are rejected, while "/MeshFilter" has an empty object path and
        // means the root.
        const auto slash = key.rfind('/');
        if (slash == std::string::npos || slash + 1 == key.size()) {
            m_ctx.Error("override key must be \"ObjectPath/ComponentType\"");
            continue;
        }
        std::string_view objectPath = std::string_view(key).substr(0, slash);
        const std::string typeName = key.substr(slash + 1);
        // The path starts at the template root, whose own name may lead it.
        Transform* target = &p.root->GetTransform();
        // The root's name is cut off only as a whole path part, so with root "Car" the path
        // "Carriage/Wheel" is left alone. An empty rest keeps the root as the target.
        if (objectPath == p.rootName) {
            objectPath = {};
        } else if (objectPath.starts_with(p.rootName + "/")) {
            objectPath.remove_prefix(p.rootName.size() + 1);
        }
        if (!objectPath.empty()) target = target->Find(objectPath);
        if (!target) {
            m_ctx.Error("no object '" + key.substr(0, slash) + "' in template '" + p.templatePath + "'");
            continue;
        }
        const ComponentType* wanted = m_ctx.Registry().Find(typeName);
        if (!wanted) {
            m_ctx.Error("unknown component type '" + typeName + "'");
            continue;
        }
        Component* component = nullptr;
        const ComponentType* actual = nullptr;
        for (const auto& c : target->GetGameObject().Components()) {
            actual = m_ctx.Registry().TypeOf(*c);
            // The key may name a base type; the first component in order that is of that type or
            // derives from it is taken. Its fields are then read with its actual type, so fields
            // of the derived type can be overridden too.
            if (actual && actual->IsOrDerivesFrom(*wanted)) {
                component = c.get();
                break;
            }
        }
        if (!component) {
            m_ctx.Error("object '" + target->GetName() + "' of template '" + p.templatePath + "' has no component '" +
                        typeName + "'");
            continue;
        }
        if (!value.is_object()) {
            m_ctx.Error("expected an object of field values, got " + detail::DescribeJson(value));
            continue;
        }
        ReadComponentFields(*component, *actual, value, m_ctx);
    }
}

// ---- writing -----------------------------------------------------------------------------

void AssignIds(const GameObject& go, WriteContext& ctx) {
    // Visits the parent before its children. It must cover the full tree before WriteNode starts,
    // because a component may refer to an object that is written later.
    ctx.AssignId(go);
    for (int i = 0; i < go.ChildCount(); ++i) AssignIds(*go.GetChildObject(i), ctx);
}

// "enabled" is written only when false, so enabled components and types without the switch look
// alike; the reader leaves the state alone when the key is missing.
Json WriteComponent(const Component& c, const ComponentType& type, WriteContext& ctx) {
    Json node = {{"type", type.name}};
    if (type.getEnabled && !type.getEnabled(c)) node["enabled"] = false;
    for (const FieldInfo& f : type.fields) node[f.name] = f.write(static_cast<const void*>(&c), ctx);
    return node;
}

// Writes one object and, recursively, its children. Default tag, layer, active flag and, when
// saving, pose are left out to keep files short. A clone always records the pose in full.
Json WriteNode(const GameObject& go, WriteContext& ctx) {
    Json node = Json::object();
    node["id"] = ctx.IdOf(go);
    node["name"] = go.GetName();
    if (go.GetTag() != "Untagged") node["tag"] = go.GetTag();
    if (go.GetLayer() != 0) {
        const std::string& layer = ctx.Layers().Name(go.GetLayer());
        node["layer"] = layer.empty() ? Json(go.GetLayer()) : Json(layer);
    }
    if (!go.ActiveSelf()) node["active"] = false;
    const Transform& t = go.GetTransform();
    if (ctx.IsClone() || t.GetLocalPosition() != Vector3::Zero())
        node["position"] = FieldCodec<Vector3>::Write(t.GetLocalPosition(), ctx);
    const Quaternion q = t.GetLocalRotation();
    // A clone stores the raw quaternion, so the copy's rotation does not pass through Euler angles
    // and pick up rounding. Saved files use the more readable angles.
    if (ctx.IsClone())
        node["rotation"] = detail::FloatArray({q.x, q.y, q.z, q.w});
    else if (q != Quaternion::Identity())
        node["euler"] = FieldCodec<Vector3>::Write(q.EulerAngles(), ctx);
    if (ctx.IsClone() || t.GetLocalScale() != Vector3::One())
        node["scale"] = FieldCodec<Vector3>::Write(t.GetLocalScale(), ctx);

    Json components = Json::array();
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    const auto& list = go.Components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Component& c = *list[i];
        // The pose has already been written as keys on the node, so the leading Transform needs no
        // component entry.
        if (i == 0 && std::type_index(typeid(c)) == std::type_index(typeid(Transform))) continue;
        const ComponentType* type = registry.TypeOf(c);
        if (!type) {
            ctx.Warning(fmt::format("component {} of '{}' ({}) is not registered; it is left out", i, go.GetName(),
                                    typeid(c).name()));
            continue;
        }
        // The class has no registration of its own, so it is described by a registered base.
        // Fields that only the derived class has are lost, and reading the node back creates the
        // base type.
        if (type->type != std::type_index(typeid(c)))
            ctx.Warning(fmt::format("component {} of '{}' is not registered itself; written as its base '{}'", i,
                                    go.GetName(), type->name));
        components.push_back(WriteComponent(c, *type, ctx));
    }
    if (!components.empty()) node["components"] = std::move(components);
    if (go.ChildCount() > 0) {
        Json children = Json::array();
        for (int i = 0; i < go.ChildCount(); ++i) children.push_back(WriteNode(*go.GetChildObject(i), ctx));
        node["children"] = std::move(children);
    }
    return node;
}

}  // namespace

// Gives ids to this tree only, so references between several roots need the two separate loops of
// WriteScene instead.
Json ObjectSerializer::WriteObject(const GameObject& root, WriteContext& ctx) {
    AssignIds(root, ctx);
    return WriteNode(root, ctx);
}

// The format string must equal the one BuildTemplateInstance passes to CheckDocument, or written
// templates would be refused on loading.
Json ObjectSerializer::WriteTemplate(const GameObject& root, LoadReport* report) {
    WriteContext ctx(WriteContext::Mode::Save, report);
    return {{"format", "template/1"}, {"objects", Json::array({WriteObject(root, ctx)})}};
}

Json ObjectSerializer::WriteScene(const Scene& scene, LoadReport* report) {
    WriteContext ctx(WriteContext::Mode::Save, report);
    const std::vector<GameObject*> roots = scene.Roots();
    // Every root gets its ids before any root is written, so the two loops cannot be merged: the
    // first root may refer to an object under the last.
    for (const GameObject* root : roots) AssignIds(*root, ctx);
    Json objects = Json::array();
    for (const GameObject* root : roots) objects.push_back(WriteNode(*root, ctx));
    return {{"format", "scene/1"}, {"name", scene.GetName()}, {"objects", std::move(objects)}};
}

// Checks the outer shape only; the entries of "objects" are examined later by Build. Returns false
// after reporting the first problem found.
bool ObjectSerializer::CheckDocument(const Json& document, const char* format, bool singleRoot, ReadContext& ctx) {
    if (!document.is_object()) {
        ctx.Error("expected a JSON object at the top, got " + detail::DescribeJson(document));
        return false;
    }
    // A document without "format" is accepted; if the key is there, it must match exactly.
    if (auto it = document.find("format"); it != document.end()) {
        ReadContext::PathScope scope(ctx, "format");
        if (!it->is_string() || it->get_ref<const std::string&>() != format) {
            ctx.Error(fmt::format("expected \"{}\", got {}", format, it->dump()));
            return false;
        }
    }
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) {
        ReadContext::PathScope scope(ctx, "objects");
        ctx.Error(objects == document.end() ? "missing \"objects\" array"
                                            : "expected an array, got " + detail::DescribeJson(*objects));
        return false;
    }
    if (singleRoot && objects->size() != 1) {
        ReadContext::PathScope scope(ctx, "objects");
        ctx.Error(fmt::format("a template holds exactly one root object, found {}", objects->size()));
        return false;
    }
    return true;
}

// Runs the whole read for a document's roots. It does not look at "format", so the document made
// by Object::Instantiate, which has none, can be read as well. Roots that fail are left out, so
// the result can be shorter than the "objects" array, or empty.
std::vector<GameObject*> ObjectSerializer::Instantiate(const Json& document, ReadContext& ctx, Transform* parent) {
    std::vector<GameObject*> built;
    const auto objects = document.is_object() ? document.find("objects") : document.end();
    if (objects == document.end() || !objects->is_array()) {
        ctx.Error("missing \"objects\" array");
        return built;
    }
    Builder builder(ctx);
    {
        ReadContext::PathScope scope(ctx, "objects");
        for (std::size_t i = 0; i < objects->size(); ++i) {
            ReadContext::PathScope item(ctx, i);
            if (GameObject* go = builder.Build((*objects)[i], parent, true, 0)) built.push_back(go);
        }
    }
    // Runs once after the loop, not per root, so that fields can refer to objects under any root
    // of the document. Activation follows for the same reason: the first root to wake may already
    // use the others.
    builder.ReadFields();
    builder.Activate();
    return built;
}

}  // namespace eng
