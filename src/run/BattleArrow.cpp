/*
 * Swings the arrow by a fixed angle per tick and turns it round at the limits. TickRotation is the
 * entry: it first offers the tick to TickInGuide, which takes it while the guide flag is set. Both
 * motions share the angle and direction, and Hide ends the guide.
 */
#include "run/BattleArrow.h"

#include "client/ClientData.h"
#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "run/City.h"
#include "table/GameCfg.h"

#include <cmath>

void BattleArrow::InitCompnent() {
    _arrow = gameObject()->Find("arrow");
    const float H = 2 * Camera::main()->orthographicSize;
    // Turns a screen height into a camera position centred on 0: a quarter of the screen height
    // gives H * 0.25 - H * 0.5 = -H / 4.
    gameObject()->SetLocalPosition(
        {0, H * (static_cast<float>(City::ARROW_POS) / GameCfg::SCREEN_HEIGHT) - H * 0.5f, 0});
    const Vector3 s = gameObject()->localScale();
    gameObject()->SetLocalScale({City::ARROW_SCALE, City::ARROW_SCALE, s.z});
    _dir = 1;
    SetRotation(0);
}

void BattleArrow::Show() {
    gameObject()->SetActive(true);
    _dir = 1;
    SetRotation(0);
}

void BattleArrow::Hide() {
    _isInGuide = false;
    gameObject()->SetActive(false);
}

void BattleArrow::SetRotation(float rot, bool /*withTween*/) {
    _rotate = rot;
    if (_arrow) _arrow->SetLocalRotation(rot);
}

void BattleArrow::TickRotation() {
    if (TickInGuide()) return;
    float rot = _rotate + City::DELTA_TIME * City::ARROW_SPEED * _dir;
    if (rot > City::ARROW_ROTATION || rot < -City::ARROW_ROTATION) {
        // The angle is set to the limit just crossed before the direction flips, so overshoot
        // never builds up.
        rot = static_cast<float>(_dir * City::ARROW_ROTATION);
        _dir = -_dir;
    }
    SetRotation(rot);
}

void BattleArrow::CheckGuideAnimation() {
    _isInGuide = !ClientData::I().GuideOver && ClientData::I().GuideIndex == 0;
    if (!_isInGuide) return;
    _guideStep = 0;
    _dir = 1;
    SetRotation(0);
}

bool BattleArrow::TickInGuide() {
    if (!_isInGuide) return false;
    // The finished guide still consumes the tick, which holds the arrow in the middle.
    if (_guideStep > 2) return true;
    const float a = City::DELTA_TIME * City::ARROW_SPEED;
    float rot = _rotate + a * _dir;
    if (_guideStep < 2) {
        if (rot > City::ARROW_ROTATION || rot < -City::ARROW_ROTATION) {
            // Step 0 ends at the positive limit and step 1 at the negative one; step 2 then heads
            // back to the middle.
            ++_guideStep;
            rot = static_cast<float>(_dir * City::ARROW_ROTATION);
            _dir = -_dir;
        }
    } else if (std::fabs(rot) < a) {
        // Steps need not land exactly on 0, so an angle smaller than one step counts as arrived.
        rot = 0;
        _guideStep = 3;
        OnGuideAnimationOver();
    }
    SetRotation(rot);
    return true;
}

void BattleArrow::OnGuideAnimationOver() {
    if (_isInGuide) QEventMgr::I().dispatchEvent(GameEvent::SHOW_GUIDE_HAND);
}
