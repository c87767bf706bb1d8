/*
 * Shows a monster's level as a page of stars and plays the matching star animation when an upgrade
 * answer arrives. SetStar changes the page; the event handler plays the transition and leaves the
 * page alone.
 */
#include "ui/StarNode.h"

#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "server/S2CResponses.h"
#include "table/GameCfg.h"
#include "ui/CompLookup.h"

StarNode::~StarNode() { QEventMgr::I().removeEvent(this); }

void StarNode::OnConstruct() {
    starCtr = CompLookup::Ctrl(this, "star");
    // A transition that is not found still takes its place as null, so level n stays at index n -
    // 1.
    for (int level = 1; level <= GameCfg::MONSTER_MAX_LEVEL; ++level)
        trans.push_back(CompLookup::Trans(this, "t" + std::to_string(level)));
    QEventMgr::I().addEvent(
        GameEvent::NetUpgradeMonsterRep, this, QEventCallback1([this](const QEventArgPtr& arg) {
            const auto* rep = QEventCast<S2CUpgradeMonsterResponse>(arg);
            if (!rep || rep->result != 0 || rep->level <= 0 || rep->level > GameCfg::MONSTER_MAX_LEVEL) return;
            if (Transition* t = trans[size_t(rep->level - 1)]) t->Play();
        }));
}

void StarNode::SetStar(int level) {
    if (level < 1 || level > GameCfg::MONSTER_MAX_LEVEL || !starCtr) return;
    starCtr->SetSelectedIndex(level);
}

int StarNode::Star() const { return starCtr ? starCtr->selectedIndex() : 0; }
