#pragma once
// A skeleton shown inside a screen, in the graph "node": looping or once, scaled, with a
// callback when the played animation completes. The skeleton object comes from the pool.
#include <string>

#include "engine/gui/Gui.h"
#include "ui/UIWindow.h"

class SkeletonAnimation;

class CommonSpine : public GComponent {
public:
    static constexpr const char* URL = "ui://Common/CommonSpine";
    ~CommonSpine() override;
    void OnConstruct() override;

    // Scale 100 shows one skeleton pixel per design pixel.
    void ShowSpine(const std::string& spineName, float scale, UICallBack0 callback = nullptr, bool stencil = false);
    void ShowSpine(const std::string& spineName, bool loop, UICallBack0 callback = nullptr, bool stencil = false);
    void Play(const std::string& animation);
    void Hide() { RemoveSpine(); }
    void HideSpine() { RemoveSpine(); }
    void RemoveSpine();
    void SetUnscaledByGlobalTimeScale(bool state);

    const std::string& spineName() const { return _spineName; }
    const std::string& animationName() const { return _animationName; }

private:
    void Show(const std::string& spineName);

    GGraph* node = nullptr;
    std::string _spineName, _animationName;
    SkeletonAnimation* _spine = nullptr;
    GameObjectRef _spineObject;  // tells whether _spine still lives
    bool _loop = true;
    float _scale = 1;
    bool _stencil = false;
    bool _unscaled = false;
    UICallBack0 _callback;
};
