// The request boundary: console lines (one JSON command each) through HandleAction and its save;
// after the session the user must be sound and its record must read back identical.
#include "FuzzSupport.h"

#include "server/ServerConsole.h"

#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpServer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetServer();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    RunServerConsole(in, out);
    if (LocalUser* user = LocalData::I().data()) {
        fuzz::RequireSoundUser(*user);
        fuzz::RequireRecordReadsBack(*user);
    }
    return 0;
}
