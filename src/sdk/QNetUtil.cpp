/*
 * Logs the request event before forwarding the call, since with the backend off QNetHttp logs the
 * failure within that same call and the result would otherwise come first.
 */
#include "sdk/QNetUtil.h"

#include "sdk/QNetHttp.h"
#include "sdk/RecordEvent.h"
#include "sdk/SdkMgr.h"

void QNetUtil::Hello() {
    SdkMgr::I().LogEvent(RecordEvent::HelloRequest);
    QNetHttp::I().Hello();
}

void QNetUtil::Login(const std::string& gameId) {
    SdkMgr::I().LogEvent(RecordEvent::LoginRequest);
    QNetHttp::I().Login(gameId);
}

void QNetUtil::ClickLink(const std::string& gameId, const std::string& from) {
    SdkMgr::I().LogEvent(RecordEvent::ClickGameRequest);
    QNetHttp::I().ClickLink(gameId, from);
}

void QNetUtil::SendHeart(long long time) {
    SdkMgr::I().LogEvent(RecordEvent::OnlineRequest);
    QNetHttp::I().SendHeart(time);
}

// No request event here, and QNetHttp has no handler for these, so no result event follows either.
void QNetUtil::SendVedioEvent(const std::string& pos, const std::string& value) {
    QNetHttp::I().SendVedioEvent(pos, value);
}
