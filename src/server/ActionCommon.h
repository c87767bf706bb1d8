#pragma once
// The steps every action shares: the answer is a failure unless the component's operation
// succeeds; a success copies its results, then sends the property changes and messages before the
// answer.
#include "records/ServerTypes.h"
#include "server/LocalData.h"
#include "server/NetMessageBase.h"

struct ActionCommon {
    template <class Response, class Operation, class Fill>
    static void Run(const char* event, Response response, Operation&& operation, Fill&& fill) {
        response.SetActionError(ActionErrorCode::Common_Error, "", false);
        LocalUser& user = LocalData::I().getUser("");
        if (operation(user, response)) {
            fill(user, response);
            response.SetActionError(ActionErrorCode::Common_Succeed, "", false);
            user.SendPropChange();
        }
        user.SendMessage(event, response);
    }

    // The answer to a request whose arguments did not read.
    template <class Response>
    static void AnswerInvalid(const char* event) {
        AnswerFailure<Response>(event, ActionErrorCode::Param_Invalid, "");
    }

    template <class Response>
    static void AnswerFailure(const char* event, int code, const std::string& message) {
        Response response;
        response.SetActionError(code, message, false);
        SendRecord(event, response);
    }
};
