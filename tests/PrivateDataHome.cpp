// Every test and benchmark process keeps its settings store, log and scratch files in a folder of
// its own, removed at exit: a developer's own save is never touched, processes running side by side
// never share (or lock) one store, and the per-process fixture folders do not pile up in /tmp.
// Tests that reset the data folder to the default land here too.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {
struct PrivateDataHome {
    std::filesystem::path dir;

    PrivateDataHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "megastompers-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        dir = pattern;
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        std::error_code ec;
        if (std::filesystem::create_directory(dir / "tmp", ec)) ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
    }
    ~PrivateDataHome() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

const PrivateDataHome privateDataHome;
}  // namespace
