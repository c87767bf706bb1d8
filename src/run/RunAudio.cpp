/*
 * Plays a run sound only while Services::runAudio is on.
 */
#include "run/RunAudio.h"

#include "core/AudioMgr.h"
#include "core/Services.h"

void RunAudio::Play(const std::string& path) {
    if (Services::I().runAudio) AudioMgr::I().PlaySound(path);
}
