/*
 * Places the hole and the pointing hand from the GuideParam given at showing, then starts the
 * hand's animation. Without a parameter both stay where they were and the animation still plays.
 */
#include "ui/GuideUI.h"

#include "client/ClientData.h"
#include "run/City.h"
#include "ui/CommonSpine.h"
#include "ui/WindowParam.h"

namespace {
constexpr float kGuideScale = 100;
}

void GuideUI::OnInit() {
    UIWindow::OnInit();
    hole = GetGraph("hole");
    spineObj = dynamic_cast<CommonSpine*>(GetChildByName("commonSpine"));
    // Turned off for the whole window, so taps reach the button under the hole.
    SetTouchable(false);
}

void GuideUI::OnShown() {
    if (const GuideParam* param = WindowParam<GuideParam>(_initParam); param && hole) {
        hole->SetXY(param->pos.x, param->pos.y);
        hole->SetSize(param->width, param->height);
        // The hand points at the middle of the hole.
        if (spineObj) spineObj->SetXY(param->pos.x + param->width * 0.5f, param->pos.y + param->height * 0.5f);
    }
    if (spineObj) {
        spineObj->ShowSpine(City::RES_SPINE_GUIDE, kGuideScale, nullptr, false);
        spineObj->Play("animation");
    }
}
