/*
 * Holds the one handler table the header's templates share, and picks the log text, by argument
 * count, for broadcasts without a listener.
 */
#include "core/ClientMsgMgr.h"

std::unordered_map<int, std::any>& ClientMsgMgr::Table() {
    static std::unordered_map<int, std::any> eventTable;
    return eventTable;
}

const char* ClientMsgMgr::UnlistenedMessage(std::size_t arity) {
    static const char* const kMessages[] = {
        "不带参数的消息{0}没有被监听，但被广播了",
        "带一个参数的消息{0}没有被监听，但被广播了",
        "带两个参数的消息{0}没有被监听，但被广播了",
        "带三个参数的消息{0}没有被监听，但被广播了",
    };
    return kMessages[arity < 4 ? arity : 3];
}
