/*
 * Wraps by-name lookups so that a name the design lacks still comes back as null, which callers
 * must test, and leaves a log line. A null component takes the same path, with "?" as its owner
 * name.
 */
#include "ui/CompLookup.h"

#include <set>

#include "core/QLog.h"

namespace CompLookup {

void LogMissing(const GComponent* comp, const std::string& kind, const std::string& name) {
    static std::set<std::string> logged;
    const std::string owner = comp ? comp->name : std::string("?");
    // insert returns false for a key already in the set, so a lookup repeated every frame logs
    // once.
    if (!logged.insert(owner + "|" + kind + "|" + name).second) return;
    QLog::LogError("[" + owner + "] has no " + kind + " named:[" + name + "].");
}

GObject* Child(const GComponent* comp, const std::string& name) {
    GObject* child = comp ? comp->GetChild(name) : nullptr;
    if (!child) LogMissing(comp, "Child", name);
    return child;
}

Controller* Ctrl(const GComponent* comp, const std::string& name) {
    Controller* c = comp ? comp->GetController(name) : nullptr;
    if (!c) LogMissing(comp, "controller", name);
    return c;
}

Transition* Trans(const GComponent* comp, const std::string& name) {
    Transition* t = comp ? comp->GetTransition(name) : nullptr;
    if (!t) LogMissing(comp, "transition", name);
    return t;
}

}  // namespace CompLookup
