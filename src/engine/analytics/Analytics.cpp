/*
 * Appends analytics events as JSON lines to a local file until Use installs another service.
 * LogEvent does the writing, for logins too, and drops events until collection is enabled.
 */
#include "engine/analytics/Analytics.h"

#include "engine/Paths.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

namespace {
std::unique_ptr<IAnalytics>& Current() {
    static std::unique_ptr<IAnalytics> service = std::make_unique<FileAnalytics>();
    return service;
}
}  // namespace

IAnalytics& Analytics::I() { return *Current(); }

void Analytics::Use(std::unique_ptr<IAnalytics> service) {
    // Null keeps the current service. A replacement destroys the old one, so references taken
    // earlier from I() must not be kept.
    if (service) Current() = std::move(service);
}

FileAnalytics::FileAnalytics(std::filesystem::path file) : _file(std::move(file)) {}

std::filesystem::path FileAnalytics::FilePath() const {
    return _file.empty() ? std::filesystem::path(Paths::DataDir()) / FILE_NAME : _file;
}

void FileAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    if (!_enabled) return;
    // The ordered variant keeps insertion order, where plain json would sort the keys.
    nlohmann::ordered_json line;
    line["event"] = name;
    line["params"] = nlohmann::ordered_json::object();
    // A repeated key keeps its first position but takes the last value.
    for (const auto& [key, value] : params) line["params"][key] = value;
    const auto path = FilePath();
    std::error_code ec;
    // With an error code this does not throw; a missing folder then shows up as a stream that
    // failed to open.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app);
    // Invalid UTF-8 in a parameter must not throw out of the game's frame.
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    if (!out) std::fprintf(stderr, "analytics: cannot write %s\n", path.string().c_str());
    else if (_debug) std::fprintf(stderr, "analytics: %s\n", name.c_str());
}

void FileAnalytics::LogLogin() { LogEvent(LOGIN_EVENT, {}); }

void FileAnalytics::CheckDependencies(std::function<void(bool, const std::string&)> done) {
    // A file needs nothing beyond the data folder.
    if (done) done(true, "Available");
}
