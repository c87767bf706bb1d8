/*
 * Moves one coin in two stages: a tweened burst, then a path of precomputed points that Update
 * uses up one per call. SetPositon must come before fly, because it puts the node on the root,
 * sets the start of the burst and clears the finished flag that stops Update. At the end
 * SetActionOver takes the node off the root and calls _onOver, and the same object can then fly
 * again. curPos is the coin's centre, while the node is placed by its top-left corner.
 */
#include "ui/GoldEffect.h"

#include <algorithm>
#include <cmath>

#include "core/QLog.h"
#include "engine/Time.h"
#include "engine/gui/Gui.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "res/SpineFactory.h"
#include "run/City.h"

namespace {
constexpr float kSpineScale = 100;

GComponent* BuildCoin() {
    if (auto* coin = dynamic_cast<GComponent*>(UIPackage::CreateObject("Common", "GoldEffect"))) return coin;
    // Without the design the coin is still seen: the shared gold icon.
    QLog::LogError("[GoldEffect] has no design: flying coins show the gold icon");
    auto* coin = new GComponent();
    auto* icon = new GImage();
    icon->SetTexture(UIPackage::GetImage("ui://Common/icon_gold"));
    icon->SetSize(48, 48);
    coin->SetSize(48, 48);
    coin->AddChild(icon);
    return coin;
}
}  // namespace

GoldEffect::GoldEffect(float x, float y, std::function<void(GoldEffect*)> onOver) : _onOver(std::move(onOver)) {
    guiNode = BuildCoin();
    guiNode->SetTouchable(false);
    guiNode->SetSortingOrder(SORTING_ORDER);
    guiNode->SetPivot(0.5f, 0.5f);
    curPos = {x, y};
    // Half the size is taken off to centre the node: a 48 by 48 coin at (100, 100) is placed at
    // (76, 76).
    guiNode->SetXY(x - guiNode->width() / 2, y - guiNode->height() / 2);
    _spineNode = guiNode->GetChildAs<GGraph>("node");
    // The fallback coin has no "node" child, so it stops here and shows just its icon, without a
    // skeleton.
    if (!_spineNode) return;
    _spine = SpineFactory::I().GetSpineAnimation(City::RES_SPINE_GOLD);
    if (!_spine) return;
    _spine->SetAnimation(0, "animation", true);
    _spineNode->nativeScale = {kSpineScale / 100, kSpineScale / 100};
    _spineNode->SetNativeObject(_spine->gameObject());
}

// The sequence's callbacks hold this object, so it is killed before anything they use goes away.
// The skeleton is detached before its node is freed.
GoldEffect::~GoldEffect() {
    goldAni.Kill();
    if (_spineNode) _spineNode->SetNativeObject(nullptr);
    // On the root the root owns the node (and frees it itself if it goes first).
    if (!guiNode->parent()) delete guiNode;
    else if (GRoot::exists()) guiNode->Dispose();
}

bool GoldEffect::onRoot() const { return guiNode->parent() != nullptr; }

void GoldEffect::SetPositon(float x, float y) {
    _actionOver = false;
    curPos = {x, y};
    guiNode->SetXY(x - guiNode->width() / 2, y - guiNode->height() / 2);
    GRoot::I().AddToRoot(guiNode);
}

// (fx, fy) is where the burst ends and the path begins, not where the coin starts; it starts from
// curPos. Old points and any running sequence are dropped first, so two flights never move one
// coin.
void GoldEffect::fly(float fx, float fy, float tx, float ty) {
    fromX = fx;
    fromY = fy;
    toX = tx;
    toY = ty;
    posArr.clear();
    _hasPath = false;
    goldAni.Kill();
    const Vector2 start = curPos;
    const Vector2 burst{fromX, fromY};
    goldAni = Tweens::NewSequence();
    goldAni
        .Append(Tweens::To([] { return 0.0f; },
                           [this, start, burst](float t) {
                               curPos = start + (burst - start) * t;
                               guiNode->SetXY(curPos.x - guiNode->width() / 2, curPos.y - guiNode->height() / 2);
                           },
                           1, BURST_TIME)
                    .SetEase(Ease::OutQuint))
        .AppendCallback([this] { ComputePath(); });
}

int GoldEffect::PathPointCount(float distance, float frameTime) {
    const int fps = std::max(1, Time::targetFrameRate());
    const float dt = std::max(frameTime, 1.0f / float(fps));
    // Distance over speed gives the seconds of travel, and dividing by the frame time gives the
    // frames. For 510 pixels at 0.02 s per frame and a 60 fps target: 0.51 / 0.02 = 25.5, rounded
    // up to 26 points. Even a zero distance gives one point.
    return std::max(1, int(std::ceil(distance / PATH_SPEED / dt)));
}

void GoldEffect::ComputePath() {
    const Vector2 p0{fromX, fromY}, p2{toX, toY};
    // With the control point halfway, the curve reduces to p0 * u + p2 * t, a straight line with
    // evenly spaced points.
    const Vector2 p1 = (p0 + p2) * 0.5f;
    const int n = PathPointCount((p2 - p0).Length(), Time::deltaTime());
    posArr.clear();
    // Starts at 1 because the coin already stands at p0; the last step has t = 1 and lands on the
    // target.
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n);
        const float u = 1 - t;
        posArr.push_back(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
    }
    _hasPath = true;
}

// Takes one point per call and ignores the time passed, so the speed holds only while frames last
// about as long as the one ComputePath measured. The coin rests on its last point for one call
// before the next finds the list empty and ends the flight.
void GoldEffect::Update(float) {
    if (!_hasPath || _actionOver) return;
    if (posArr.empty()) {
        SetActionOver(true);
        return;
    }
    curPos = posArr.front();
    posArr.pop_front();
    guiNode->SetXY(curPos.x - guiNode->width() / 2, curPos.y - guiNode->height() / 2);
}

void GoldEffect::SetActionOver(bool over) {
    // A repeated call changes nothing, so _onOver runs once per flight.
    if (over == _actionOver) return;
    _actionOver = over;
    if (!over) return;
    posArr.clear();
    _hasPath = false;
    goldAni.Kill();
    // The node is only taken off the root, not freed, so the coin can be reused.
    guiNode->RemoveFromParent();
    if (_onOver) _onOver(this);
}
