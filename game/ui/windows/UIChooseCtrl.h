#pragma once
#include <functional>
#include <memory>

#include "game/ui/framework/UIBaseCtrl.h"

namespace Korvane {

/// Controller of "UIChoose": taking an offer for free or by rewarded video, and going on.
class UIChooseCtrl : public UIBaseCtrl {
public:
    explicit UIChooseCtrl(UIBaseModel* model);

    /// The free pick of slot `index`: click sound, the reward, the slot taken, "AC_choice".
    void OnClick(int index);
    /// Asks for a rewarded video for slot `index`; once it completes the reward is given, the
    /// slot is taken and `onSuccess` runs. A slot already taken or waiting for its video asks
    /// for nothing. A video that ends after the window closed still pays its reward.
    void OnClickVideo(int index, std::function<void()> onSuccess);
    /// Closes the window, then the running game goes on.
    void OnClickContinue();

    void Delete() override;

private:
    bool Valid(int index) const;

    // Lives as long as the controller: a late video callback checks it before touching it.
    std::shared_ptr<UIChooseCtrl*> m_Self;
    // Per slot, the draw whose video is awaited (0: none).
    int m_VideoPending[3] = {};
};

}  // namespace Korvane
