#pragma once
// Brings in the battle screen, the reward and video pop-ups and the advert windows: registers
// their window classes and component classes with the UI, gives the effect manager its pool of
// flying coins, lets the battle manager open the battle screen, and puts the desktop advert
// layer on the root.
class UIManagerBase;

namespace BattleAndRewardUI {

// Call before the manager registers its own table (the first registration of an id wins).
void Install(UIManagerBase& manager);

void RegisterWindows(UIManagerBase& manager);
void RegisterExtraClasses();
void InstallGoldFlight();
void InstallBattleOpener();

}  // namespace BattleAndRewardUI
