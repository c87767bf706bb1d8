#include "core/Services.h"

#include "engine/Assert.h"

namespace {
Services* current = nullptr;
}

Services& Services::I() {
    if (current) return *current;
    static Services fallback;
    return fallback;
}

ScopedServices::ScopedServices(Services& services) : _services(&services), _previous(current) { current = &services; }

ScopedServices::~ScopedServices() {
    MEGA_ASSERT(current == _services);  // scopes end in the reverse order of their start
    current = _previous;
}
