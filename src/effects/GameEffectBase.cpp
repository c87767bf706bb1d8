/*
 * Ends a playing effect once: marks it idle, hides it, then tells the factory.
 */
#include "effects/GameEffectBase.h"

#include "effects/GameEffectFactory.h"
#include "engine/GameObject.h"

void GameEffectBase::OnAnimationOver() {
    if (!_isPlaying) return;
    _isPlaying = false;
    if (_obj) _obj->SetActive(false);
    GameEffectFactory::I().Recover(this);
}
