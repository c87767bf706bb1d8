/*
 * Sends coins flying to MainUI::COIN_POS from the centre of the given object, or of the screen
 * when there is none.
 */
#include "ui/RewardUtil.h"

#include "effects/EffectManager.h"
#include "engine/gui/Gui.h"
#include "ui/MainUI.h"

namespace RewardUtil {

void FlyCoinsFrom(const GObject* origin) {
    const Vector2 from = origin ? origin->LocalToGlobal({origin->width() / 2, origin->height() / 2})
                                : Vector2{GRoot::kWidth / 2, GRoot::kHeight / 2};
    EffectManager::I().Fly(from, MainUI::COIN_POS);
}

}  // namespace RewardUtil
