#pragma once
// The base of the user's components: each owns one area of the rules and stores its public state
// as one member of the record's "Extra" object.
#include "records/RecordJson.h"
#include "records/UserRecords.h"

#include <string>

class LocalUser;

class IUserComp {
public:
    virtual ~IUserComp() = default;

    // Restores the component from its stored member. A null member gives the defaults; a member
    // that does not read is logged and gives the defaults too. False when it did not read.
    virtual bool Parse(LocalUser& user, const OJson& data);
    virtual void SetDefaultData(LocalUser&) {}
    virtual void FreshOnLogin(LocalUser&) {}
    // The client-visible fields, into the login view being built or into a view of their own.
    virtual void ParseToClient(LocalUser&, UserExtraInfo& extra) { FillClient(extra); }
    virtual UserExtraInfo GetClientInfo() {
        UserExtraInfo extra;
        FillClient(extra);
        return extra;
    }
    virtual void SetNewVersion() {}

    // The stored members, in order; AppendText writes the text of Write().dump().
    virtual OJson Write() const = 0;
    virtual void AppendText(std::string& out) const = 0;
    virtual const char* Name() const = 0;

protected:
    virtual void FillClient(UserExtraInfo&) const {}
    // Reads the stored members into the component; throws RecordReadError and changes nothing
    // when the member does not read.
    virtual void ReadStored(const OJson&) {}
    // What a member that does not read leaves behind.
    virtual void OnParseFailed(LocalUser& user) { SetDefaultData(user); }
};

// A component whose stored members are its Fields(): reading and writing them follow from that list.
template <class Comp>
class StoredComp : public IUserComp {
public:
    OJson Write() const override { return RecordJson::Write(static_cast<const Comp&>(*this)); }
    void AppendText(std::string& out) const override { RecordJson::AppendText(out, static_cast<const Comp&>(*this)); }

protected:
    void ReadStored(const OJson& j) override { RecordJson::ReadFields(j, static_cast<Comp&>(*this)); }
};
