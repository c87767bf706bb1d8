#pragma once
// Base of plain objects reused through QClassPool.

#include <string>

class ClassPoolObj {
public:
    virtual ~ClassPoolObj() = default;

    std::string poolKey;
    bool isInnerActive = false;  // in use (taken from the pool, not given back)

    virtual void OnActive() = 0;    // taken again from the pool
    virtual void OnDeactive() = 0;  // given back
};
