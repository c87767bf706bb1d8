#pragma once
// The static front of the backend client; it also records the analytics "request" events.
#include <string>

class QNetUtil {
public:
    static void Hello();
    static void Login(const std::string& gameId);
    static void ClickLink(const std::string& gameId, const std::string& from);
    static void SendHeart(long long time);
    static void SendVedioEvent(const std::string& pos, const std::string& value);
};
