#include "table/TableFile.h"

#include "core/QLog.h"

#include <fstream>
#include <sstream>

namespace {
nlohmann::json NoRows() { return nlohmann::json::array(); }
}  // namespace

nlohmann::json TableFile::ReadRows(const std::optional<std::string>& text, std::string_view name,
                                   std::string_view source) {
    if (!text) {
        QLog::LogError("table {0} missing: {1}", std::string(name), std::string(source));
        return NoRows();
    }
    if (text->empty()) return NoRows();

    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        QLog::LogError("table {0} parse error: {1}", std::string(name), std::string(e.what()));
        return NoRows();
    }
    if (!doc.is_object()) {
        QLog::LogError("table {0} parse error: {1}", std::string(name), std::string("not a JSON object"));
        return NoRows();
    }
    auto list = doc.find("list");
    if (list == doc.end() || list->is_null()) {
        QLog::LogWarning("table {0} has no list: {1}", std::string(name), std::string(source));
        return NoRows();
    }
    if (!list->is_array()) {
        QLog::LogError("table {0} parse error: {1}", std::string(name), std::string("list is not an array"));
        return NoRows();
    }
    return std::move(*list);
}

std::optional<std::string> TableFile::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}
