/*
 * Keeps the garage's own copy of the shop's cars and derives the selected type and the shown car
 * from it. OnEnabled loads the list and shows the equipped car; after that, shop messages run
 * RefreshData, which replaces the copies and finds the same car and type again. Choosing a type
 * broadcasts the position of its equipped car, and setting the shown car broadcasts that the
 * details changed.
 */
#include "game/ui/windows/UIChangeCarModel.h"

#include <algorithm>
#include <any>

#include "game/core/GameEntry.h"
#include "game/runtime/DataMessageNames.h"
#include "game/runtime/Logger.h"
#include "game/ui/framework/UIMessageNames.h"

namespace Korvane {

void UIChangeCarModel::OnEnabled(const UIArgs& args) {
    UIBaseModel::OnEnabled(args);
    // Cleared before RefreshData, which would otherwise carry over the type selected at the last
    // opening.
    curShowCarType.clear();
    m_curShowCarItem = {};
    RefreshData(false);
    for (const CarItem& car : carItem)
        if (car.isEquip) m_curShowCarItem = car;
    SetCurShowCarItem(m_curShowCarItem);
    m_listening = AddDataListener(DataMessageNames::ON_CARDATA_CHANGED, this, &UIChangeCarModel::RefreshData) &&
                  AddDataListener(DataMessageNames::ON_EQUIPCARDATA_CHANGED, this, &UIChangeCarModel::RefreshData);
    if (!m_listening) Logger::LogError("UIChangeCarModel : {0} could not follow the car shop", Name());
}

void UIChangeCarModel::OnDisabled() {
    if (m_listening) {
        RemoveDataListener(DataMessageNames::ON_CARDATA_CHANGED);
        RemoveDataListener(DataMessageNames::ON_EQUIPCARDATA_CHANGED);
    }
    m_listening = false;
    UIBaseModel::OnDisabled();
}

void UIChangeCarModel::SetCurShowCarItem(const CarItem& item) {
    m_curShowCarItem = item;
    UIBroadcast(UIMessageNames::ON_CARDATA_CHANGED);
}

void UIChangeCarModel::RefreshData(bool isEquip) {
    carItem.clear();
    if (const BuyCarComponent* shop = GameEntry::CarComponent())
        carItem = shop->allCar;
    else
        Logger::LogError("UIChangeCarModel : {0} found no car shop", Name());
    // The shown car is a copy, so it is fetched again by carID to pick up changed bought and
    // equipped flags.
    for (const CarItem& car : carItem)
        if (car.carID == m_curShowCarItem.carID) m_curShowCarItem = car;
    if (!curShowCarType.empty()) {
        // The type is taken from the first car before the list is cleared; an empty list has no
        // type to restore and stays empty.
        const int type = curShowCarType.front().carType;
        curShowCarType.clear();
        for (const CarItem& car : carItem)
            if (car.carType == type) curShowCarType.push_back(car);
    }
    if (isEquip) UIBroadcast(UIMessageNames::ON_EQUIPCARDATA_CHANGED);
}

void UIChangeCarModel::ResetCurShowCarType(int carType) {
    curShowCarType.clear();
    int equipped = 0;
    for (const CarItem& car : carItem) {
        if (car.carType != carType) continue;
        // The size before the push is this car's position: the second car of the type gives 1.
        if (car.isEquip) equipped = static_cast<int>(curShowCarType.size());
        curShowCarType.push_back(car);
    }
    const std::any index = int32_t{equipped};
    // Sent once the list is complete, since the view's handler uses the position as an index into
    // it.
    UIBroadcast(UIMessageNames::ON_CURSHOWCARTYPE_CHANGED, UIArgSpan(&index, 1));
}

int UIChangeCarModel::GetCurEquipCarType() const {
    int type = 0;
    for (const CarItem& car : carItem)
        if (car.isEquip) type = car.carType - 1;
    return type;
}

int UIChangeCarModel::TypeCount() const {
    std::vector<int> types;
    for (const CarItem& car : carItem)
        if (std::find(types.begin(), types.end(), car.carType) == types.end()) types.push_back(car.carType);
    return static_cast<int>(types.size());
}

}  // namespace Korvane
