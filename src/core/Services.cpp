#include "core/Services.h"

namespace {
Services* current = nullptr;
}

Services& Services::I() {
    if (current) return *current;
    static Services fallback;
    return fallback;
}

ScopedServices::ScopedServices(Services& services) : previous_(current) { current = &services; }

ScopedServices::~ScopedServices() { current = previous_; }
