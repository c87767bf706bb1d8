/*
 * Declares a shared base that owns the drawing and hit sequence, and thin subclasses that hand it
 * their object name, skeleton path and building type. A subclass changes the behaviour through the
 * animation names and the two damage hooks. One that passes false for listensForCompletion gets no
 * call when an animation ends.
 */
#pragma once
// Traps and energy pick-ups: buildings shown by a skeleton instead of their (invisible) picture.
#include "run/city/BuildingBase.h"

#include <string>

class SkeletonAnimation;

class SpineBuilding : public BuildingBase {
public:
    void UpdatePicture(std::string_view suffix) override;
    void UpdatePosition() override;
    // Returns true for the hit that marks the building and false while it is already marked.
    bool Damage() override;

    virtual void SetAnimation(const std::string& aniName, bool loop);

    // Null until UpdatePicture has run, and still null afterwards if the factory gave no skeleton,
    // so test it before use.
    SkeletonAnimation* _spine = nullptr;

protected:
    void NameObject(const TableBuild* cfg) override;
    SpineBuilding(BuildingType tp, const char* objectName, const std::string& spinePath, bool listensForCompletion);
    // What the first hit does besides marking the building damaged.
    virtual void OnDamaged() {}
    // The hit animation finished while the building stood in the scene.
    virtual void OnDamageAnimationOver() {}

    static constexpr const char* ANI_IDLE_DEFAULT = "animation";

private:
    void OnSpineOver(const std::string& animationName);
    virtual const char* IdleAnimation() const { return ANI_IDLE_DEFAULT; }
    virtual const char* DamageAnimation() const { return ""; }

    // Kept as a bare pointer, so the text must outlive the building; the subclasses pass string
    // literals.
    const char* _objectName;
    std::string _spinePath;
    bool _listensForCompletion;
};

class TrapSpring : public SpineBuilding {
public:
    static constexpr const char* ANI_IDLE = "tangshe1";
    static constexpr const char* ANI_DAMAGE = "tangshe2";
    TrapSpring();

private:
    const char* IdleAnimation() const override { return ANI_IDLE; }
    const char* DamageAnimation() const override { return ANI_DAMAGE; }
    void OnDamaged() override;
    void OnDamageAnimationOver() override;
};

class BananaBuilding : public SpineBuilding {
public:
    static constexpr const char* ANI_IDLE = "animation";
    static constexpr const char* ANI_DAMAGE = "bomb";
    BananaBuilding();
    void SetAnimation(const std::string& aniName, bool loop) override;

private:
    const char* IdleAnimation() const override { return ANI_IDLE; }
    const char* DamageAnimation() const override { return ANI_DAMAGE; }
    void OnDamaged() override;
    void OnDamageAnimationOver() override;
};

// Overrides neither damage hook, so a hit only marks it damaged and the idle loop plays on.
class AccelerateBuild : public SpineBuilding {
public:
    AccelerateBuild();
};

class EnergyGiant : public SpineBuilding {
public:
    EnergyGiant();

private:
    void OnDamaged() override;
};

class EnergyZRush : public SpineBuilding {
public:
    EnergyZRush();

private:
    void OnDamaged() override;
};
