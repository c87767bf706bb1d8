#pragma once
// A weather debuff in the monster's one debuff slot.
class IDebuff {
public:
    virtual ~IDebuff() = default;

    virtual void Start() = 0;
    virtual void Remove() = 0;
    virtual void Process() = 0;
    virtual bool StopMonsterRun() const = 0;  // the monster cannot run while it lasts
    virtual float Reduce() const = 0;         // share of the speed it takes away, 0..1
};
