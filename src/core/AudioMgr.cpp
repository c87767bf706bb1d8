/*
 * Plays music through an AudioControl on one channel object and effects through a bare AudioSource
 * on another, both built on first use under a common root. AudioMgr decides from the mute switch
 * whether a play request goes through and supplies the clips through replaceable loaders.
 * AudioControl runs the fades frame by frame and numbers its requests, so that a clip loaded too
 * late is dropped. The loaders are empty until Init or SetClipLoaders fills them, so no clip can
 * be loaded before that.
 */
#include "core/AudioMgr.h"

#include <algorithm>

#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "core/QStorage.h"
#include "engine/App.h"
#include "engine/Time.h"

// ---- AudioControl ----

void AudioControl::Awake() {
    audioSource = gameObject()->GetComponent<AudioSource>();
    if (!audioSource) audioSource = gameObject()->AddComponent<AudioSource>();
}

void AudioControl::Update() {
    if (!dampingTween.running || !audioSource) return;
    Fade& f = dampingTween;
    f.elapsed += Time::unscaledDeltaTime();
    // A duration of zero or less counts as finished, which also avoids the division. The cap at 1
    // makes a long frame land on the target: fading 0.8 to 0 over 0.5 s gives 0.4 after 0.25 s and
    // 0 after 0.6 s.
    const float t = f.duration > 0 ? std::min(f.elapsed / f.duration, 1.0f) : 1.0f;
    audioSource->SetVolume(f.from + (f.to - f.from) * t);
    if (t < 1.0f) return;
    // The follow-ups are taken out and the fade cleared before either runs, so a callback can
    // start a new fade without having it wiped here.
    auto done = std::move(f.onComplete);
    const auto then = f.thenSource;
    dampingTween = Fade{};
    if (then) (audioSource->*then)();
    if (done) done();
}

void AudioControl::SetVolume(float value) {
    volume = value;
    if (audioSource) audioSource->SetVolume(value);
}

void AudioControl::SetMuted(bool value) {
    muted = value;
    if (audioSource) audioSource->SetMute(value);
}

void AudioControl::TweenVolume(float end, float duration, std::function<void()> onComplete) {
    if (!audioSource) return;
    // Overwriting the whole struct drops the replaced fade's callback and source action; neither
    // of them runs.
    dampingTween = Fade{true, audioSource->volume(), end, duration, 0, std::move(onComplete)};
}

void AudioControl::StartClip(const AudioClipPtr& clip, bool isLoop) {
    if (!audioSource || !clip) return;
    // A fade moves only the source's level, not the volume field. Without this line a clip started
    // after a fade-out would be silent.
    audioSource->SetVolume(volume);
    audioSource->clip = clip;
    audioSource->loop = isLoop;
    audioSource->Play();
}

void AudioControl::Play(const std::string& audioPath, bool isLoop) {
    ++latestRequest;
    if (!audioSource) return;
    StartClip(AudioMgr::I().LoadClip(audioPath), isLoop);
}

void AudioControl::PlayAsync(const std::string& audioPath, bool isLoop) {
    const uint64_t request = ++latestRequest;
    // The clip may arrive in a later frame, when this control is gone. The callback tests self
    // first because latestRequest is read through this.
    GameObjectRef self(gameObject());
    AudioMgr::I().LoadClipAsync(audioPath, [this, self, request, isLoop](AudioClipPtr clip) {
        // A slow load must not start music that a later request (or a stop) has replaced.
        if (!self || request != latestRequest) return;
        StartClip(clip, isLoop);
    });
}

void AudioControl::FadeOutThen(void (AudioSource::*finish)()) {
    TweenVolume(0, FADE_OUT_TIME, nullptr);
    // Has to follow TweenVolume, which replaces the whole Fade and would clear it.
    dampingTween.thenSource = finish;
}

void AudioControl::Pause(float duration) {
    if (!audioSource) return;
    if (duration <= 0) {
        dampingTween = Fade{};
        audioSource->Pause();
    } else {
        FadeOutThen(&AudioSource::Pause);
    }
}

// Undoes a pausing fade at whatever stage it is: the level jumps back to volume, and clearing the
// fade keeps its pending Pause from silencing the music again.
void AudioControl::Resume() {
    if (!audioSource) return;
    audioSource->SetVolume(volume);
    audioSource->UnPause();
    dampingTween = Fade{};
}

void AudioControl::Stop(float duration) {
    // Raised before the early return and before any fade, so a load still under way is void from
    // this moment, not from the end of the fade.
    ++latestRequest;
    if (!audioSource) return;
    if (duration <= 0) {
        dampingTween = Fade{};
        audioSource->Stop();
    } else {
        FadeOutThen(&AudioSource::Stop);
    }
}

// ---- AudioMgr ----

void AudioMgr::Init() {
    _sourceFactory = [] {
        GameObject* obj = GameObject::Create("Audio Source");
        obj->AddComponent<AudioSource>();
        return obj;
    };
    SetClipLoaders({}, {});
    ReadMuteSwitch();
    QEventMgr::I().addEvent("OnAppPause", this, QEventCallback0(QBind(this, &AudioMgr::OnAppPause)));
    QEventMgr::I().addEvent("OnAppResume", this, QEventCallback0(QBind(this, &AudioMgr::ResumeAll)));
    App::OnFocus([this](bool focused) {
        if (focused) ResumeAll();
        else OnAppPause();
    });
}

// Empty loaders mean the built-in resources, delivered at once.
void AudioMgr::SetClipLoaders(ClipLoader load, ClipLoaderAsync loadAsync) {
    _clipLoader = load ? std::move(load) : [](const std::string& path) { return AudioClips::Load(path); };
    _clipLoaderAsync =
        loadAsync ? std::move(loadAsync) : [](const std::string& path, std::function<void(AudioClipPtr)> done) {
            done(AudioClips::Load(path));
        };
}

void AudioMgr::ReadMuteSwitch() {
    QLog::Log("初始化声音状态");
    // A missing key reads as -1, so a first launch starts with sound on and stores that choice.
    if (QStorage::I().getInt(AUDIO_KEY, -1) < 0) {
        muted = false;
        QStorage::I().setInt(AUDIO_KEY, -1);
        QLog::Log("开启声音");
    } else {
        muted = true;
        QLog::Log("关闭声音");
    }
}

void AudioMgr::Reset() {
    // Both channels hang under the root and go with it. The refs are cleared so that the next play
    // builds new ones; the factory and the loaders stay as set.
    if (GameObject* root = _root.Get()) GameObject::Destroy(root);
    _root = _bgmObj = _effectObj = GameObjectRef();
    ReadMuteSwitch();
}

void AudioMgr::OnAppPause() {
    // Zero pauses at once; a fade would need further frames from Update before the pause took
    // effect.
    PauseBGM(0);
    PauseSound();
}

GameObject* AudioMgr::Root() {
    if (!_root) _root = GameObject::Create("AudioMgr");
    return _root.Get();
}

GameObject* AudioMgr::NewChannel() {
    GameObject* obj = _sourceFactory ? _sourceFactory() : nullptr;
    if (!obj) return nullptr;
    obj->SetParent(Root());
    obj->SetLocalPosition({});
    return obj;
}

AudioControl* AudioMgr::bgmCtrl() const {
    GameObject* obj = _bgmObj.Get();
    return obj ? obj->GetComponent<AudioControl>() : nullptr;
}

AudioSource* AudioMgr::audioEffect() const {
    GameObject* obj = _effectObj.Get();
    return obj ? obj->GetComponent<AudioSource>() : nullptr;
}

void AudioMgr::setMuted(bool value) {
    if (muted == value) return;
    muted = value;
    if (value) {
        QStorage::I().setInt(AUDIO_KEY, 1);
        QLog::Log("设置静音~");
    } else {
        QLog::Log("开启声音~");
        QStorage::I().setInt(AUDIO_KEY, -1);
    }
    if (AudioControl* ctrl = bgmCtrl()) ctrl->SetMuted(value);
}

void AudioMgr::PlayBGM(const std::string& bgmPath, bool isLoop) {
    // A request made while muted is dropped, not remembered: unmuting does not start this music
    // later.
    if (muted) return;
    if (!bgmCtrl()) {
        GameObject* obj = NewChannel();
        if (!obj) return;
        // The object comes from a replaceable factory and may already carry the control.
        if (!obj->GetComponent<AudioControl>()) obj->AddComponent<AudioControl>();
        _bgmObj = obj;
    }
    AudioControl* ctrl = bgmCtrl();
    ctrl->gameObject()->SetLocalPosition({});
    ctrl->SetVolume(bgmVolume);
    // Stop must come before PlayAsync: it raises latestRequest and would void the new request. It
    // also clears a running fade, which would otherwise go on to lower or stop the new music.
    ctrl->Stop(0);
    ctrl->PlayAsync(bgmPath, isLoop);
}

void AudioMgr::PauseBGM(float duration) {
    if (muted) return;
    if (AudioControl* ctrl = bgmCtrl()) ctrl->Pause(duration);
}

void AudioMgr::ResumeBGM() {
    if (muted) return;
    if (AudioControl* ctrl = bgmCtrl()) ctrl->Resume();
}

void AudioMgr::StopBGM(float duration) {
    // Unlike pause and resume this has no mute check, so music can be ended while muted.
    if (AudioControl* ctrl = bgmCtrl()) ctrl->Stop(duration);
}

void AudioMgr::PlaySound(const std::string& audioPath, bool) {
    if (muted) return;
    if (!audioEffect()) {
        GameObject* obj = NewChannel();
        if (!obj) return;
        if (!obj->GetComponent<AudioSource>()) obj->AddComponent<AudioSource>();
        _effectObj = obj;
    }
    if (AudioClipPtr clip = LoadClip(audioPath)) audioEffect()->PlayOneShot(clip, 1);
}

void AudioMgr::PauseSound(float) {
    // The duration has no effect: the effects share one source and pause together, without a fade.
    if (muted) return;
    if (AudioSource* source = audioEffect()) source->Pause();
}

void AudioMgr::ResumeSound() {
    if (muted) return;
    if (AudioSource* source = audioEffect()) source->UnPause();
}

void AudioMgr::StopSound(float) {
    if (muted) return;
    if (AudioSource* source = audioEffect()) source->Stop();
}

void AudioMgr::PauseAll(float duration) {
    PauseBGM(duration);
    PauseSound(duration);
}

void AudioMgr::ResumeAll() {
    ResumeBGM();
    ResumeSound();
}
