#pragma once
// The analytics service as the game sees it. The desktop build keeps events as JSON lines in a
// file of the data folder; a phone build swaps in its real service with Analytics::Use.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // Off: events are dropped.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    // Parameters keep their order.
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
    // The service's standard login event.
    virtual void LogLogin() = 0;
    // Reports whether the service's dependencies are present, with a status text.
    virtual void CheckDependencies(std::function<void(bool available, const std::string& status)> done) = 0;
    virtual void SetDebugLogLevel() = 0;
};

class Analytics {
public:
    static IAnalytics& I();
    static void Use(std::unique_ptr<IAnalytics> service);
};

// One line per event: {"event": name, "params": {...}}. The file is opened per event, so a crash
// loses nothing already logged.
class FileAnalytics : public IAnalytics {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* LOGIN_EVENT = "login";

    // An empty file means FILE_NAME in the data folder, looked up at each event.
    explicit FileAnalytics(std::filesystem::path file = {});

    void SetCollectionEnabled(bool enabled) override { _enabled = enabled; }
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;
    void LogLogin() override;
    void CheckDependencies(std::function<void(bool, const std::string&)> done) override;
    void SetDebugLogLevel() override { _debug = true; }

    bool collectionEnabled() const { return _enabled; }
    std::filesystem::path FilePath() const;

private:
    std::filesystem::path _file;
    bool _enabled = false;
    bool _debug = false;
};
