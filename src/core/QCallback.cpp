/*
 * Issues process-wide identity numbers, atomically, so that threads never share one.
 */
#include "core/QCallback.h"

#include <atomic>

QCallbackIdentity QCallbackIdentity::Unique() {
    // Starts at 1 because 0 marks identities without a unique number.
    static std::atomic<std::uint64_t> next{1};
    QCallbackIdentity id;
    id._unique = next++;
    return id;
}
