/*
 * Shows one message in a window whose page follows the message's property type, and pays its
 * reward at most once per showing. OnShown copies the message into _msg, because the hatching
 * callback and the video result need it later. A monster goes through two stages: ShowMonster
 * plays the hatching skeleton, and OnHatched swaps it for the monster. _reward is shared by the
 * plain and the doubled claim, so whichever takes it first shuts out the other. The hatching
 * skeleton is borrowed from SpineFactory and goes back through ReturnHatching, on completion or on
 * hiding.
 */
#include "ui/GetItemSimple.h"

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/AudioMgr.h"
#include "core/GameEvent.h"
#include "core/QLog.h"
#include "core/Util.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "records/ServerTypes.h"
#include "res/SpineFactory.h"
#include "run/City.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "table/TableEgg.h"
#include "table/TableMonster.h"
#include "ui/CommonSpine.h"
#include "ui/MonsterSpine.h"

namespace {
// The values are page indices of the "type" controller, so they must match the order of its pages
// in the design.
enum TypePage { GOLD_PAGE = 0, MONSTER_PAGE = 1, EGG_PAGE = 2 };
constexpr float kSpineScale = 100;

// Searches by the monster an egg holds, since a monster message carries the monster's id and not
// the egg's. The result is null when no egg row names that monster.
const TableEgg* EggOfMonster(int monster) {
    return DataCache::I().GetTableData<TableEgg>([monster](const TableEgg& e) { return e.monster == monster; });
}
}  // namespace

void GetItemSimple::OnInit() {
    UIWindow::OnInit();
    // Parts are looked up by their design names. The show methods test each one for null, so a
    // design without a part loses only that part.
    type = getController("type");
    monsterSpine = dynamic_cast<MonsterSpine*>(GetChildByName("monsterSpine"));
    textGold = GetTextField("txt_gold");
    loaderEgg = GetLoader("loader_egg");
    loaderIncu = GetLoader("loader_fuhua");
    node = GetGraph("node");
    bgSpine = dynamic_cast<CommonSpine*>(GetChildByName("commonSpine"));
    shade = getController("shade");
    AddButtonEvent("receive", EventCallback0([this] { OnReceive(); }));
    AddButtonEvent("double_receive", EventCallback0([this] { OnDoubleReceive(); }));
}

void GetItemSimple::OnShown() {
    // The window can be shown again for another message, so the claim of the last showing must be
    // cleared first, or both buttons would stay dead.
    _reward.Reset();
    const DataMsgInfo* msg = WindowParam<DataMsgInfo>(_initParam);
    _msg = msg ? *msg : DataMsgInfo{};
    switch (_msg.proType) {
        case PropertyType::Egg: ShowEgg(_msg); break;
        case PropertyType::Monster: ShowMonster(_msg); break;
        case PropertyType::Gold:
            ShowGlow();
            QLog::Log("双倍奖励");
            if (type) type->SetSelectedIndex(GOLD_PAGE);
            break;
        case PropertyType::Offline: ShowOffline(_msg); break;
        default: break;
    }
    // Only a message that was really passed in is marked as read; the default one made above has
    // no entry to mark.
    if (msg) ClientData::I().ReadMsg(_msg.id);
}

void GetItemSimple::ShowGlow() {
    if (bgSpine) {
        bgSpine->ShowSpine(City::RES_SPINE_BGEFFECT, kSpineScale, nullptr, true);
        bgSpine->Play(ANI_NAME);
    }
}

void GetItemSimple::ShowEgg(const DataMsgInfo& msg) {
    ShowGlow();
    AudioMgr::I().PlaySound(City::MUSIC_UI_GET_ITEM);
    QLog::Log("怪物蛋弹出窗口");
    if (type) type->SetSelectedIndex(EGG_PAGE);
    // Here etcId is an egg id, read straight from the egg table. An egg missing from the table
    // clears the picture, so one from an earlier message does not stay.
    const TableEgg* egg = DataCache::I().GetById<TableEgg>(msg.etcId);
    if (loaderEgg) loaderEgg->SetURL(egg ? std::string(GameCfg::EGG_ICON_PATH_2) + egg->pic : std::string());
}

// Sets up the first stage: shade page 0, the egg's picture and the hatching animation. The glow
// and the monster wait for OnHatched.
void GetItemSimple::ShowMonster(const DataMsgInfo& msg) {
    if (shade) shade->SetSelectedIndex(0);
    AudioMgr::I().PlaySound(City::MUSIC_UI_GET_ITEM);
    if (type) type->SetSelectedIndex(MONSTER_PAGE);
    const TableEgg* egg = EggOfMonster(msg.etcId);
    if (loaderIncu) {
        loaderIncu->SetURL(egg ? std::string(GameCfg::EGG_ICON_PATH_2) + egg->pic : std::string());
        // The centre pivot makes the egg shrink about its middle, in line with the scaled
        // skeleton.
        loaderIncu->SetPivot(0.5f, 0.5f);
        loaderIncu->SetScale(INCUBATION_SCALE, INCUBATION_SCALE);
    }
    // A skeleton still held from an earlier message goes back to the pool before the field is
    // overwritten.
    ReturnHatching();
    _spineIncu = node ? SpineFactory::I().GetSpineAnimation(City::RES_SPINE_INCUBATION) : nullptr;
    if (_spineIncu) {
        // With kSpineScale at 100 the first factor is 1, so the skeleton is drawn at
        // INCUBATION_SCALE, 0.7, like the egg picture.
        node->nativeScale = {kSpineScale / 100 * INCUBATION_SCALE, kSpineScale / 100 * INCUBATION_SCALE};
        node->SetNativeObject(_spineIncu->gameObject());
        // Played without looping, because the end of this single run is what brings out the
        // monster.
        _spineIncu->SetAnimation(0, ANI_NAME, false);
        _spineIncu->OnComplete([this](const std::string& done) {
            if (done == ANI_NAME && _spineIncu) OnHatched();
        });
    } else {
        OnHatched();  // without the hatching art the monster shows at once
    }
    QLog::Log("怪物弹出窗口");
}

// Second stage, reached from the animation's end or directly when there is no skeleton. It reads
// the monster from _msg, so _msg must stay unchanged while the egg hatches. A monster missing from
// the table leaves just the glow.
void GetItemSimple::OnHatched() {
    ReturnHatching();
    if (loaderIncu) loaderIncu->Clear();
    if (shade) shade->SetSelectedIndex(1);
    const TableMonster* row = DataCache::I().GetById<TableMonster>(_msg.etcId);
    if (monsterSpine && row) monsterSpine->ShowSpine(row->spine, row->dir, 1);
    ShowGlow();
}

// May be called at any time and more than once: the field is cleared first, so a second call
// returns at the guard. The callback is removed and the node emptied before the skeleton is
// pooled, so its next user cannot trigger this window or share its node.
void GetItemSimple::ReturnHatching() {
    if (!_spineIncu) return;
    SkeletonAnimation* spine = _spineIncu;
    _spineIncu = nullptr;
    spine->OnComplete(nullptr);
    if (node) node->SetNativeObject(nullptr);
    SpineFactory::I().RecoveryToPool(spine->gameObject());
}

void GetItemSimple::ShowOffline(const DataMsgInfo& msg) {
    ShowGlow();
    QLog::Log("离线收益");
    if (type) type->SetSelectedIndex(GOLD_PAGE);
    SetGoldText(msg.currentV);
    // The amount can change while the window is open. The event may carry a 64-bit or a plain int
    // value, and both are accepted; other payloads leave the text alone.
    AddCustomEvent(GameEvent::UIRefreshOfflineGold, QEventCallback1([this](const QEventArgPtr& arg) {
                       if (const auto* v = QEventValue<std::int64_t>(arg)) SetGoldText(*v);
                       else if (const auto* i = QEventValue<int>(arg)) SetGoldText(*i);
                   }));
}

void GetItemSimple::SetGoldText(std::int64_t amount) {
    if (textGold) textGold->SetText("x" + Util::NumberToString(double(amount)));
}

// Claims the undoubled gold. Take comes before the request, so a second tap before the window has
// closed sends nothing.
void GetItemSimple::OnReceive() {
    if (!_reward.Take()) return;
    NetUtils::GetOfflineGold(false);
    CloseSelf();
}

void GetItemSimple::OnDoubleReceive() {
    // Only looks at the claim without taking it, so a video that fails or is broken off leaves the
    // plain reward available.
    if (_reward.paid()) return;
    OnClickWatchVedio();
}

void GetItemSimple::OnVedioResult(bool success) {
    // Take stands last in the chain: a failed video, or a result that arrives while the window is
    // closing, returns before the claim is used up.
    if (!success || !isShowing() || closing() || !_reward.Take()) return;
    // Offline gold has its own request with a doubling flag; other messages ask for the general
    // Double reward.
    if (_msg.proType == PropertyType::Offline) NetUtils::GetOfflineGold(true);
    else NetUtils::GameRecieveReward(static_cast<int>(RecieveRewardType::Double), "");
    CloseSelf();
}

// Hiding can cut the hatching short, so the borrowed skeleton is returned here too.
void GetItemSimple::OnHideEnd() {
    if (monsterSpine) monsterSpine->Hide();
    if (bgSpine) bgSpine->Hide();
    ReturnHatching();
}
