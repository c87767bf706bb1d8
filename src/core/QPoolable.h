#pragma once
// The marker every pooled scene object carries: which pool it belongs to and when it was last
// given back.

#include <string>

#include "core/DateTime.h"
#include "engine/Component.h"

class QPoolable : public Cloneable<QPoolable, Component> {
public:
    QPoolable() = default;
    explicit QPoolable(std::string poolPath) : path(std::move(poolPath)) {}

    std::string path;
    DateTime deactiveDate;
    bool idle = false;  // lying in its pool; a second give-back is ignored
};
