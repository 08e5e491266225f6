#include "game/ui/framework/UIAnimationBindings.h"

#include <string>

#include "engine/animation/AnimationBindings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Korvane {

namespace {

void Add(const char* type, const std::string& property, eng::AnimationPropertySetter setter) {
    eng::AnimationBindings& bindings = eng::AnimationBindings::Instance();
    if (!bindings.Find(type, property)) bindings.Register(type, property, std::move(setter));
}

template <eng::Vector2 (eng::RectTransform::*Get)() const, void (eng::RectTransform::*Set)(eng::Vector2)>
void AddRectVector(const char* property) {
    for (int axis = 0; axis < 2; ++axis) {
        Add("RectTransform", std::string(property) + (axis == 0 ? ".x" : ".y"), [axis](eng::GameObject& go, float v) {
            auto* rect = dynamic_cast<eng::RectTransform*>(&go.GetTransform());
            if (!rect) return;
            eng::Vector2 value = (rect->*Get)();
            (axis == 0 ? value.x : value.y) = v;
            (rect->*Set)(value);
        });
    }
}

template <class G>
void AddColor(const char* type) {
    static constexpr const char* channels[] = {"color.r", "color.g", "color.b", "color.a"};
    for (int c = 0; c < 4; ++c) {
        Add(type, channels[c], [c](eng::GameObject& go, float v) {
            G* graphic = go.GetComponent<G>();
            if (!graphic) return;
            eng::Color color = graphic->GetColor();
            (c == 0 ? color.r : c == 1 ? color.g : c == 2 ? color.b : color.a) = v;
            graphic->SetColor(color);
        });
    }
}

}  // namespace

void UIAnimationBindings::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    AddRectVector<&eng::RectTransform::GetAnchoredPosition, &eng::RectTransform::SetAnchoredPosition>("anchoredPosition");
    AddRectVector<&eng::RectTransform::GetSizeDelta, &eng::RectTransform::SetSizeDelta>("sizeDelta");
    AddRectVector<&eng::RectTransform::GetPivot, &eng::RectTransform::SetPivot>("pivot");
    Add("CanvasGroup", "alpha", [](eng::GameObject& go, float v) {
        if (auto* group = go.GetComponent<eng::CanvasGroup>()) group->SetAlpha(v);
    });
    AddColor<eng::Image>("Image");
    AddColor<eng::Text>("Text");
}

}  // namespace Korvane
