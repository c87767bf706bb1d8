#pragma once
// Small steps shared by the reward pop-ups.
class GObject;

namespace RewardUtil {
// Coins fly from the centre of `origin` to the gold counter of the main screen.
void FlyCoinsFrom(const GObject* origin);
}  // namespace RewardUtil
