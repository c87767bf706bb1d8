#include "run/RunAudio.h"

#include "core/AudioMgr.h"

bool RunAudio::enabled = true;

void RunAudio::Play(const std::string& path)
{
    if (enabled) AudioMgr::I().PlaySound(path);
}
