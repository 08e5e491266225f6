/*
 * Ties the row classes to text names, so a table can be asked for by name instead of by C++ type.
 * DataTableExtension::LoadDataTable looks the name up with HasRowType and refuses one that is not
 * registered, so Register has to run before the first load. The calls go through the class itself,
 * so no DataTableComponent instance is needed at that point.
 */
#include "game/data/DataRowTypes.h"

#include "framework/datatable/DataTableComponent.h"
#include "game/data/DRArmor.h"
#include "game/data/DRBullet.h"
#include "game/data/DRChapter.h"
#include "game/data/DRChariot.h"
#include "game/data/DRDestructibleObjectSound.h"
#include "game/data/DREngine.h"
#include "game/data/DREntity.h"
#include "game/data/DRMusic.h"
#include "game/data/DRPerson.h"
#include "game/data/DRScene.h"
#include "game/data/DRSound.h"
#include "game/data/DRThreeToOne.h"
#include "game/data/DRUIForm.h"
#include "game/data/DRUISound.h"
#include "game/data/DRWeapon.h"

namespace Korvane {

void DataRowTypes::Register() {
    using fw::DataTableComponent;
    // The text must equal what LoadDataTable builds, its prefix plus the table name: "UIForm"
    // gives "Korvane.DRUIForm". A new entry in TableNames needs a matching line here.
    DataTableComponent::RegisterRowType<DRUIForm>("Korvane.DRUIForm");
    DataTableComponent::RegisterRowType<DRUISound>("Korvane.DRUISound");
    DataTableComponent::RegisterRowType<DREntity>("Korvane.DREntity");
    DataTableComponent::RegisterRowType<DRMusic>("Korvane.DRMusic");
    DataTableComponent::RegisterRowType<DRScene>("Korvane.DRScene");
    DataTableComponent::RegisterRowType<DRSound>("Korvane.DRSound");
    DataTableComponent::RegisterRowType<DRDestructibleObjectSound>("Korvane.DRDestructibleObjectSound");
    DataTableComponent::RegisterRowType<DRChariot>("Korvane.DRChariot");
    DataTableComponent::RegisterRowType<DREngine>("Korvane.DREngine");
    DataTableComponent::RegisterRowType<DRWeapon>("Korvane.DRWeapon");
    DataTableComponent::RegisterRowType<DRArmor>("Korvane.DRArmor");
    DataTableComponent::RegisterRowType<DRBullet>("Korvane.DRBullet");
    DataTableComponent::RegisterRowType<DRPerson>("Korvane.DRPerson");
    DataTableComponent::RegisterRowType<DRThreeToOne>("Korvane.DRThreeToOne");
    DataTableComponent::RegisterRowType<DRChapter>("Korvane.DRChapter");
}

}  // namespace Korvane
