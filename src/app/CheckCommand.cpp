#include "app/CheckCommand.h"

#include "core/QLog.h"
#include "table/DataCache.h"

int RunCheckCommand(const std::filesystem::path& dir, std::ostream& out) {
    // The errors go to `out`; as log lines they would come twice.
    QLog::LOG_SWITCH = false;
    DataCache::I().LoadAllNow(dir);
    QLog::LOG_SWITCH = true;
    const auto& errors = DataCache::I().Errors();
    for (const TableError& e : errors) out << e.Text() << '\n';
    if (errors.empty()) out << "tables OK: " << dir.string() << '\n';
    else out << errors.size() << " table error" << (errors.size() == 1 ? "" : "s") << " in " << dir.string() << '\n';
    return errors.empty() ? 0 : 1;
}
