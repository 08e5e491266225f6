#pragma once
#include "game/runtime/IDelete.h"

namespace Korvane {

class UIBaseModel;

/// A window's controller: the user's actions. The base opens, shows, hides and closes its own
/// window; subclasses add the button handlers.
class UIBaseCtrl : public IDelete {
public:
    explicit UIBaseCtrl(UIBaseModel* model) : model(model) {}

    /// Opens the window of the model's name with no arguments.
    void Open();
    void Show();
    void Hide();
    void Close();
    /// Drops the model.
    void Delete() override { model = nullptr; }

    UIBaseModel* GetModel() const { return model; }

protected:
    UIBaseModel* model;
};

}  // namespace Korvane
