#pragma once
// A test's own services: made fresh for each test and current while it runs, so whatever a test
// installs (the run's parts, a tip presenter, launch values) starts empty and never reaches the
// next one. Hold one as a fixture member, declared before anything that uses the services.
#include "core/Services.h"

class TestServices {
public:
    Services& operator*() { return services_; }
    Services* operator->() { return &services_; }

private:
    Services services_;
    ScopedServices current_{services_};
};
