#pragma once
// Look-ups inside a designed component (not a window) that log once what the design lacks, in
// the same words as the window base, so a design short of a name still builds and runs.
#include <string>

#include "engine/gui/Gui.h"

namespace CompLookup {

// "[<component>] has no <kind> named:[<name>]." once per component design, kind and name.
void LogMissing(const GComponent* comp, const std::string& kind, const std::string& name);

GObject* Child(const GComponent* comp, const std::string& name);
Controller* Ctrl(const GComponent* comp, const std::string& name);
Transition* Trans(const GComponent* comp, const std::string& name);

template <class T>
T* Typed(const GComponent* comp, const std::string& name, const char* kind) {
    GObject* child = Child(comp, name);
    T* typed = dynamic_cast<T*>(child);
    if (child && !typed) LogMissing(comp, kind, name);
    return typed;
}

}  // namespace CompLookup
