/*
 * Connects the incubators and the egg list to the client data. UpdateEgg, run on showing and on
 * each UIUpdateEgg event, resizes the list and hands every incubator its egg or null. Update then
 * drives the countdowns of the opened incubators and brings up the guide when it is due. A
 * successful video leads to OnVedioResult, which asks for another incubator and holds off further
 * requests until the answer or the next showing.
 */
#include "ui/EggUI.h"

#include <algorithm>

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QLog.h"
#include "records/ServerTypes.h"
#include "server/S2CResponses.h"
#include "ui/EggCell.h"
#include "ui/EggContainer.h"
#include "ui/UIManager.h"

void EggUI::OnInit() {
    UIWindow::OnInit();
    AddButtonEvent("add_container_left", EventCallback0([this] { OnClickWatchVedio(); }));
    AddButtonEvent("add_container_right", EventCallback0([this] { OnClickWatchVedio(); }));
    eggList = GetList("list");
    containerState = getController("containerState");
    listState = getController("list_state");
    for (int i = 0; i < CONTAINERS; ++i)
        eggContainer[size_t(i)] = dynamic_cast<EggContainer*>(GetChildByName("eggContainer_" + std::to_string(i)));
    if (containerState) containerState->SetSelectedIndex(1);
    states.fill(false);
    if (eggList) {
        eggList->SetVirtual();
        eggList->itemRenderer = [](int index, GObject* item) {
            if (auto* row = dynamic_cast<EggRow*>(item)) row->SetRowIndex(index);
        };
    }
}

void EggUI::OnShown() {
    // A request left unanswered by an earlier showing must not block this one.
    openPending = false;
    AddCustomEvent(GameEvent::UIUpdateEgg, QEventCallback0([this] { UpdateEgg(); }));
    AddCustomEvent(GameEvent::NetEggRep, QEventCallback1([this](const QEventArgPtr& a) {
                       const auto* rep = QEventCast<S2CEggResponse>(a);
                       // An answer with any result ends the wait, so a refused opening can be
                       // tried again.
                       if (rep && rep->opeType == static_cast<int>(EggOpeType::OpenPos)) openPending = false;
                   }));
    // Must run before the guide check below, which needs the list's first row.
    UpdateEgg();
    // The guide points at the first egg (the left half of the first row).
    if (ClientData::I().CheckGuideEgg() && eggList && eggList->numChildren() > 0) {
        const GObject* row = eggList->GetChildAt(0);
        ShowGuideOver(eggList, row->width() * 0.5f, row->height());
    }
}

void EggUI::UpdateEgg() {
    ClientData& cd = ClientData::I();
    if (containerState) containerState->SetSelectedIndex(std::clamp(cd.OpenedNum, 1, CONTAINERS));
    if (listState) listState->SetSelectedIndex(cd.eggList.empty() ? 0 : 1);
    // Rounds up to whole rows: five eggs give (5 + 1) / 2 = 3 rows, and no eggs give 0.
    if (eggList) eggList->SetNumItems(int((cd.eggList.size() + EggRow::CELLS - 1) / EggRow::CELLS));
    states.fill(false);
    for (const EggInfo& egg : cd.eggList) {
        // An index outside 0 to 2 matches no incubator here; such an egg appears only in the list.
        if (egg.index < 0 || egg.index >= CONTAINERS) continue;
        const size_t slot = size_t(egg.index);
        if (eggContainer[slot]) eggContainer[slot]->SetInfo(&egg);
        states[slot] = true;
        QLog::Log("怪物蛋槽位：{0}", egg.index);
    }
    // Incubators that received no egg in the loop above are emptied, so an egg that left does not
    // linger.
    for (size_t i = 0; i < states.size(); ++i)
        if (!states[i] && eggContainer[i]) eggContainer[i]->SetInfo(nullptr);
}

void EggUI::Update(float dt, float now, int64_t frame) {
    UIWindow::Update(dt, now, frame);
    // The clamp keeps the loop inside the array whatever count the client data holds.
    const int opened = std::clamp(ClientData::I().OpenedNum, 0, CONTAINERS);
    for (int i = 0; i < opened; ++i)
        if (eggContainer[size_t(i)]) eggContainer[size_t(i)]->UpdateContainer(dt);
    // Checked every frame, so the guide returns if it closes while the free speed-up is still
    // unused; EggContainer clears the flag.
    if (EggContainer::isGuideEgg && !UIManager::I().CheckUIOpen(UIId::Guide) && eggContainer[0])
        ShowGuideOver(eggContainer[0], eggContainer[0]->width(), eggContainer[0]->height());
}

void EggUI::ShowGuideOver(const GObject* target, float width, float height) {
    const Vector2 at = target->LocalToGlobal({0, 0});
    UIManager::I().ShowUI(UIId::Guide, GuideParam(at.x, at.y, width, height));
}

void EggUI::OnVedioResult(bool success) {
    if (!success || openPending) return;
    openPending = true;
    NetUtils::SendOpeEgg(static_cast<int>(EggOpeType::OpenPos), 0);
}
