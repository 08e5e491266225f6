/*
 * Turns class names into window models, controllers and views. Each Create method asks Lookup for
 * a factory in its own map, runs it, and makes the base class when there is no factory or the
 * factory returns null, so the caller gets an object in all three cases. The model has to exist
 * before its controller, and both before the view, because their pointers are passed along.
 */
#include "game/ui/framework/UIClassRegistry.h"

#include "game/runtime/Logger.h"
#include "game/ui/framework/UIBaseCtrl.h"
#include "game/ui/framework/UIBaseModel.h"
#include "game/ui/framework/UIBaseView.h"

namespace Korvane {

namespace {

template <class Map>
const typename Map::mapped_type* Lookup(const Map& map, std::string_view class_name) {
    // An empty name is a valid request for the base class, so it is not logged; an unknown name
    // is.
    if (class_name.empty()) return nullptr;
    auto it = map.find(class_name);
    if (it != map.end()) return &it->second;
    Logger::LogError("UIClassRegistry : no class {0} is registered; the base class is used", std::string(class_name));
    return nullptr;
}

}  // namespace

UIClassRegistry& UIClassRegistry::Instance() {
    static UIClassRegistry registry;
    return registry;
}

void UIClassRegistry::Clear() {
    m_models.clear();
    m_ctrls.clear();
    m_views.clear();
}

std::shared_ptr<UIBaseModel> UIClassRegistry::CreateModel(std::string_view class_name, const std::string& ui_name) const {
    if (const ModelFactory* factory = Lookup(m_models, class_name))
        if (auto made = (*factory)(ui_name)) return made;
    return std::make_shared<UIBaseModel>(ui_name);
}

std::unique_ptr<UIBaseCtrl> UIClassRegistry::CreateCtrl(std::string_view class_name, UIBaseModel* model) const {
    if (const CtrlFactory* factory = Lookup(m_ctrls, class_name))
        if (auto made = (*factory)(model)) return made;
    return std::make_unique<UIBaseCtrl>(model);
}

std::unique_ptr<UIBaseView> UIClassRegistry::CreateView(std::string_view class_name, IHolder* layer,
                                                        const std::string& ui_name, UIBaseModel* model,
                                                        UIBaseCtrl* ctrl) const {
    if (const ViewFactory* factory = Lookup(m_views, class_name))
        if (auto made = (*factory)(layer, ui_name, model, ctrl)) return made;
    return std::make_unique<UIBaseView>(layer, ui_name, model, ctrl);
}

}  // namespace Korvane
