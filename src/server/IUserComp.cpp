/*
 * Restores a component from its stored JSON, with null, readable and unreadable input each taking
 * a separate way out.
 */
#include "server/IUserComp.h"

#include "core/QLog.h"

bool IUserComp::Parse(LocalUser& user, const OJson& data) {
    if (data.is_null()) {
        SetDefaultData(user);
        return true;
    }
    try {
        // Thrown so that a non-object takes the same path as a bad field.
        if (!data.is_object()) throw RecordReadError("an object was expected");
        ReadStored(data);
        return true;
    } catch (const RecordReadError& e) {
        QLog::LogError("parse " + std::string(Name()) + " error! -- {0} : {1}", data.dump(), std::string(e.what()));
        OnParseFailed(user);
        return false;
    }
}
