#pragma once
// The three-to-one reward choice: three offers drawn from the reward catalogue, one taken for
// free, the others for a rewarded video.
//
// How this works: `Init` builds the catalogue once from the "ThreeToOne" table (rows that are
// not stage-only drops) and reads how often each row was taken in the running chapter.
// `GetChooseItem` starts every draw from the whole catalogue, strips what cannot be offered
// (taken rare rows and taken weapons, weapons of other car levels, heals while HP is above
// 40 %), then draws three offers one by one: a level by rarity (3: 10 %, 2: 30 %, 1: 60 %), a
// type among those left (weapons always ask level 3), the first row of that type and level,
// else of level 2. Each offer removes its type (heals excepted) and, at level 3, every rare
// row for the rest of the draw. A low car gets one or two heal offers first. All randomness
// comes from the engine's random source, so a seed gives the same offers. `OnGetItem` applies
// a taken offer to the balance or the player's car and counts it; the counts give the lasting
// move-speed and reload multipliers until the chapter resets them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/FrameworkComponent.h"

namespace Korvane {

class IRewardCar;

class ThreeToOneComponent final : public fw::FrameworkComponent {
public:
    enum class ItemType : int32_t {
        Money = 1,
        Shield = 2,
        Weapon = 3,
        Skill = 4,
        Item = 5,
        MoveSpeed = 6,
        ReloadSpeed = 7,
        HpReply = 8,
    };
    /// The member's name ("Money"); "Unknown" outside the enumeration.
    static std::string_view TypeName(ItemType type);

    struct ChooseItem {
        std::string Name;
        std::string Description;
        ItemType ChooseItemType{};
        /// Amount as text: a decimal, or the weapon id of a weapon reward.
        std::string ItemNum;
        int ItemLevel = 0;
        int ItemCarLevel = 0;
        int ID = 0;
        bool operator==(const ChooseItem&) const = default;
    };

    ThreeToOneComponent();
    ~ThreeToOneComponent() override;

    /// Every offerable row, in row order; filled once.
    std::vector<ChooseItem> AllChooseItem;
    /// The current draw's working copy of the catalogue.
    std::vector<ChooseItem> CanChooseItem;
    /// Times each catalogue row was taken in the running chapter.
    std::map<int, int> AlredayGetItem;
    /// Heal offers the current draw must hold, and holds.
    int replyHpTimes = 0;
    int showReplyHpTimes = 0;
    /// The offers of the last draw.
    std::vector<ChooseItem> CurTimeGetItem;

    /// Builds the catalogue and reads the counts, once. A row that cannot be offered (unknown
    /// type, level outside 1 to 3, an amount that is no number) is left out with an error.
    void Init();
    void InitChooseItem();
    /// A fresh draw: up to three offers (fewer only when the catalogue runs dry).
    const std::vector<ChooseItem>& GetChooseItem();
    /// One offer of the running draw; none when nothing is left to offer.
    std::optional<ChooseItem> GetOneChooseItem();
    /// Any item of the working list; none when it is empty.
    std::optional<ChooseItem> GetAChooseItem() const;
    /// Applies a taken offer and counts it. False (with an error, nothing counted) when its
    /// effect cannot be applied: no balance for money, no player car for a car reward.
    bool OnGetItem(const ChooseItem& item);
    /// 1 plus each catalogue row's step of that type times its count, at least 0.1.
    float GetThreeToOnePropertyEffect(ItemType type) const;
    /// Every count to 0, in the store too.
    void ResetThreeToOne();
    /// Every count into the store (which the next framework save writes out).
    void SaveRewardChooseItem();

    /// The player's car the draw and the rewards act on.
    void SetPlayerCar(std::unique_ptr<IRewardCar> car);

private:
    void RemoveIf(const std::function<bool(const ChooseItem&)>& drop);
    void LogFallback(ItemType type, int level, bool typeMissing) const;

    std::unique_ptr<IRewardCar> m_PlayerCar;
};

/// The amount of a reward as a number; none when the text is not one.
std::optional<float> ParseRewardAmount(std::string_view text);

}  // namespace Korvane
