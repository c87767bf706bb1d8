/*
 * Flies an item or skill icon across the root with a tween sequence. PlaceAt centres the icon on a
 * point, ScaleTo and MoveCentreTo build the tweens, and DropEffect or SkillEffect chains them.
 * isOver becomes true at the end of a sequence or through ForceStop, and tells the holder that the
 * icon is finished.
 */
#include "ui/ItemEffect.h"

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "run/DropCtrl.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "table/TableItem.h"

namespace {
Vector2 WorldToRoot(Vector3 world) {
    Camera* camera = Camera::main();
    // Without a camera there is nothing to project with, so the effect starts in the middle of the
    // root.
    if (!camera) return {GRoot::kWidth / 2, GRoot::kHeight / 2};
    const Vector3 screen = camera->WorldToScreen(world);
    return GObject::ScreenToRoot({screen.x, screen.y});
}
}  // namespace

ItemEffect::ItemEffect() {
    autoSize = true;
    SetTouchable(false);
}

// The tweens' callbacks hold this object, so both sequences must be stopped before it goes.
ItemEffect::~ItemEffect() {
    itemEffect.Kill();
    skillEffect.Kill();
}

void ItemEffect::PlaceAt(const std::string& url, Vector2 rootPoint) {
    // The picture is set first, because autoSize lets it decide the width and height used for
    // centring below.
    SetURL(url);
    SetPivot(0.5f, 0.5f);
    SetXY(rootPoint.x - width() / 2, rootPoint.y - height() / 2);
}

Tween ItemEffect::ScaleTo(float scale, float duration) {
    return Tweens::To([this] { return scaleX(); }, [this](float s) { SetScale(s, s); }, scale, duration);
}

Tween ItemEffect::MoveCentreTo(Vector2 rootPoint, float duration) {
    // The start is read when the tween is built, not when it runs, so PlaceAt must come first.
    const Vector2 start = position();
    // The goal is given as a centre and turned into a top-left corner: an icon 80 wide sent to x =
    // 400 ends at x = 360.
    const Vector2 goal{rootPoint.x - width() / 2, rootPoint.y - height() / 2};
    // Scaling turns about the pivot and leaves the top-left where it is, so the start holds.
    return Tweens::To([] { return 0.0f; }, [this, start, goal](float t) { SetPosition(start + (goal - start) * t); }, 1,
                      duration);
}

// Grows the icon where the item dropped, then moves it to the middle of the root, still enlarged.
// An item missing from the table flies without a picture, so isOver is still reached.
void ItemEffect::DropEffect(const DropItemInfo& info) {
    const int id = info.id;
    const TableItem* row = DataCache::I().GetById<TableItem>(id);
    PlaceAt(row ? std::string(GameCfg::ITEM_ICON_PATH) + row->pic : std::string(), WorldToRoot(info.worldPos));
    const float start = scaleX();
    itemEffect = Tweens::NewSequence();
    itemEffect.Append(ScaleTo(start * GROW_SCALE, GROW_TIME))
        .Append(MoveCentreTo({GRoot::kWidth / 2, GRoot::kHeight / 2}, MOVE_TIME))
        .AppendCallback([this] { isOver = true; });
}

void ItemEffect::SkillEffect(Vector3 worldPos, Vector2 toPos, const std::string& iconUrl) {
    PlaceAt(iconUrl, WorldToRoot(worldPos));
    SetSortingOrder(SKILL_SORTING_ORDER);
    // Kept so that the icon can return to this size at the end.
    const float start = scaleX();
    skillEffect = Tweens::NewSequence();
    skillEffect.Append(ScaleTo(start * GROW_SCALE, GROW_TIME))
        .AppendInterval(SKILL_WAIT)
        .Append(MoveCentreTo(toPos, MOVE_TIME))
        .Join(ScaleTo(start, MOVE_TIME))
        .AppendCallback([this] { isOver = true; });
}

void ItemEffect::ForceStop() {
    itemEffect.Kill();
    skillEffect.Kill();
    // Set by hand, since a killed sequence no longer gets to its last callback.
    isOver = true;
}
