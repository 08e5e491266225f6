#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Korvane {

class IHolder;
class UIBaseCtrl;
class UIBaseModel;
class UIBaseView;

/// How the window manager makes the classes the window table names: factories registered by
/// class name (the game's windows register theirs at start-up). A name without a factory is
/// made as the base class, with a report line, so a window whose classes are not built yet
/// still opens.
class UIClassRegistry {
public:
    using ModelFactory = std::function<std::shared_ptr<UIBaseModel>(const std::string& ui_name)>;
    using CtrlFactory = std::function<std::unique_ptr<UIBaseCtrl>(UIBaseModel* model)>;
    using ViewFactory = std::function<std::unique_ptr<UIBaseView>(IHolder* layer, const std::string& ui_name,
                                                                  UIBaseModel* model, UIBaseCtrl* ctrl)>;

    static UIClassRegistry& Instance();

    void RegisterModel(std::string class_name, ModelFactory factory) { m_models[std::move(class_name)] = std::move(factory); }
    void RegisterCtrl(std::string class_name, CtrlFactory factory) { m_ctrls[std::move(class_name)] = std::move(factory); }
    void RegisterView(std::string class_name, ViewFactory factory) { m_views[std::move(class_name)] = std::move(factory); }
    /// Registers the three classes under their names: `Register<UIChooseModel, UIChooseCtrl,
    /// UIChooseView>("UIChooseModel", "UIChooseCtrl", "UIChooseView")`.
    template <class M, class C, class V>
    void Register(std::string model, std::string ctrl, std::string view) {
        RegisterModel(std::move(model), [](const std::string& name) { return std::make_shared<M>(name); });
        RegisterCtrl(std::move(ctrl), [](UIBaseModel* m) { return std::make_unique<C>(m); });
        RegisterView(std::move(view), [](IHolder* layer, const std::string& name, UIBaseModel* m, UIBaseCtrl* c) {
            return std::make_unique<V>(layer, name, m, c);
        });
    }
    /// Forgets every factory.
    void Clear();

    std::shared_ptr<UIBaseModel> CreateModel(std::string_view class_name, const std::string& ui_name) const;
    std::unique_ptr<UIBaseCtrl> CreateCtrl(std::string_view class_name, UIBaseModel* model) const;
    std::unique_ptr<UIBaseView> CreateView(std::string_view class_name, IHolder* layer, const std::string& ui_name,
                                           UIBaseModel* model, UIBaseCtrl* ctrl) const;

private:
    std::map<std::string, ModelFactory, std::less<>> m_models;
    std::map<std::string, CtrlFactory, std::less<>> m_ctrls;
    std::map<std::string, ViewFactory, std::less<>> m_views;
};

}  // namespace Korvane
