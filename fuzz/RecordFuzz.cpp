// The record loader: any stored text gives a sound user whose own record reads back identical.
#include "FuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpServer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetServer();
    LocalUser user("USER", std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::RequireSoundUser(user);
    fuzz::RequireRecordReadsBack(user);
    return 0;
}
