/*
 * Converts a column count into the main camera's orthographic size, and moves the camera up or
 * back to height zero. _curColNum remembers the last count, so the size is worked out only when
 * the count changes.
 */
#include "run/CameraCtrl.h"

#include "core/QLog.h"
#include "core/StrFormat.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "run/City.h"

void CameraCtrl::SetCameraColumn(int col, float aniTime) {
    if (col == _curColNum) return;
    _curColNum = col;
    // With GRID_SIZE 23, 32 columns make 736 pixels, or 7.36 units; on a 750 by 1334 screen the
    // height is then about 13.09 and the size about 6.55.
    _width = col * City::GRID_SIZE / 100.0f;
    // The screen never reports a zero size (a minimised window keeps its last one).
    _height = _width / (static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()));
    Camera* cam = Camera::main();
    // Orthographic size is half the visible height.
    const float size = _height * 0.5f;
    if (aniTime <= 0) cam->orthographicSize = size;
    else
        Tweens::To([cam] { return cam->orthographicSize; }, [cam](float v) { cam->orthographicSize = v; }, size,
                   aniTime);
    QLog::Log("camera size in unit=" + ToText(_width) + "," + ToText(_height));
}

void CameraCtrl::Move(float distance, float time) {
    Camera* cam = Camera::main();
    Vector3 p = cam->position();
    if (time <= 0) {
        p.y += distance;
        cam->SetPosition(p);
        return;
    }
    Tweens::Move(cam->gameObject(), {p.x, p.y + distance, p.z}, time);
}

void CameraCtrl::Reset(int col) {
    SetCameraColumn(col, 0);
    Camera* cam = Camera::main();
    Vector3 p = cam->position();
    p.y = 0;
    cam->SetPosition(p);
}
