/*
 * Connects the battle and reward screens to the managers that open or feed them. Window objects go
 * to the UI manager under their ids, component classes are bound to design URLs, and the effect
 * and battle managers receive their UI parts. The battle manager later opens the battle screen
 * through the showBattleUI callback, which packs the start mode and the monster skills into a
 * BattleUIParam for BattleMainUI::OnShown to read back.
 */
#include "ui/BattleAndRewardUI.h"

#include <memory>

#include "effects/EffectManager.h"
#include "run/BattleMgr.h"
#include "run/CityMap.h"
#include "run/skill/SkillCtrl.h"
#include "ui/AdLoading.h"
#include "ui/BattleBar.h"
#include "ui/BattleBombLine.h"
#include "ui/BattleGuide.h"
#include "ui/BattleMainUI.h"
#include "ui/BattleScore.h"
#include "ui/BattleStartEffect.h"
#include "ui/DesktopAdLayer.h"
#include "ui/GetItemSimple.h"
#include "ui/GoldPool.h"
#include "ui/JewelCD.h"
#include "ui/LikeUI.h"
#include "ui/MonsterSpine.h"
#include "ui/ProgressReward.h"
#include "ui/SkillEnergy.h"
#include "ui/SuperRewardUI.h"
#include "ui/TestVedioUI.h"
#include "ui/UIManager.h"
#include "ui/WatchVedioUI.h"

namespace BattleAndRewardUI {

void Install(UIManagerBase& manager) {
    RegisterWindows(manager);
    RegisterExtraClasses();
    InstallGoldFlight();
    InstallBattleOpener();
    DesktopAdLayer::Install();
}

void RegisterWindows(UIManagerBase& m) {
    m.RegisterUI(UIId::Battle, UIType::Bg, "Battle", "BattleUI", std::make_unique<BattleMainUI>());
    m.RegisterUI(UIId::SuperReward, UIType::Pop, "Pop", "SuperRewardUI", std::make_unique<SuperRewardUI>());
    m.RegisterUI(UIId::NewMonsterTip, UIType::Pop, "Pop", "GetItemSimple", std::make_unique<GetItemSimple>());
    m.RegisterUI(UIId::ProgressReward, UIType::Pop, "Pop", "ProgressReward", std::make_unique<ProgressReward>());
    m.RegisterUI(UIId::TestVedio, UIType::Top, "ADTest", "VedioUI", std::make_unique<TestVedioUI>());
    m.RegisterUI(UIId::WatchVedio, UIType::Pop, "Pop", "WatchVedio", std::make_unique<WatchVedioUI>());
    m.RegisterUI(UIId::AdLoading, UIType::Top, "ADTest", "AdLoading", std::make_unique<AdLoading>());
    m.RegisterUI(UIId::JewelCD, UIType::Pop, "Pop", "JewelCD", std::make_unique<JewelCD>());
    m.RegisterUI(UIId::Like, UIType::Pop, "SDK", "LikeUI", std::make_unique<LikeUI>());
}

void RegisterExtraClasses() {
    // A component built from a bound URL comes out as that class. The binding has to exist before
    // the component is built, or the dynamic_casts in BattleMainUI::OnInit yield null.
    UIPackage::SetExtension<BattleBar>(BattleBar::URL);
    UIPackage::SetExtension<SkillEnergy>(SkillEnergy::URL);
    UIPackage::SetExtension<BattleBombLine>(BattleBombLine::URL);
    UIPackage::SetExtension<BattleStartEffect>(BattleStartEffect::URL);
    UIPackage::SetExtension<BattleScore>(BattleScore::URL);
    UIPackage::SetExtension<BattleGuide>(BattleGuide::URL);
    UIPackage::SetExtension<MonsterSpine>(MonsterSpine::URL);
    UIPackage::SetExtension<DesktopAdLayer>(DesktopAdLayer::URL);
}

void InstallGoldFlight() { EffectManager::I().SetGoldFlight(std::make_unique<GoldPool>()); }

void InstallBattleOpener() {
    // The callback captures nothing and asks for the map when it is called, so it uses the map of
    // that moment and not the one at install time.
    BattleMgr::I().showBattleUI = [](GameStartMode mode) {
        BattleUIParam param;
        param.startMode = mode;
        CityMap* map = BattleMgr::I().GetMap();
        // With no map, or a skill controller of another class, the list stays empty and the screen
        // still opens.
        if (const auto* skills = map ? dynamic_cast<const SkillCtrl*>(map->GetSkillController()) : nullptr)
            for (const SkillStruct* skill : skills->GetMonsterSkillList()) param.skillList.push_back(skill);
        UIManager::I().ShowUI(UIId::Battle, param);
    };
}

}  // namespace BattleAndRewardUI
