#pragma once
// The user's eleven components, kept in registration order, and the rewards and messages that
// span several of them.
#include "server/IUserComp.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LocalUser;

class LocalUserExtra {
public:
    explicit LocalUserExtra(LocalUser& user);

    template <class T>
    T& GetComp() {
        for (const auto& comp : _comps)
            if (auto* typed = dynamic_cast<T*>(comp.get())) return *typed;
        throw std::logic_error("component not registered");
    }

    // Restores the components from the "Extra" text. Throws RecordReadError when the text is not
    // JSON at all; a component whose member does not read gets its defaults (the whole text is
    // kept under a backup key).
    void ParseFromString(const std::string& data);
    void SetDefaultData();
    void LoginRefresh();
    // The stored "Extra" text: each component's members under its name.
    std::string ToText() const;
    UserExtraInfo ToClient();

    // Pays one reward and tells the player with a user message.
    void GainReward(RewardType type, std::int64_t value, int count, DataChangeReason dataReason, int reasonEtc = 0);
    void PushUserMessage(PropertyType proType, DataChangeReason reason, int etcId, std::int64_t changeV,
                         std::int64_t currentV, int reasonEtc = 0, const std::string& extra = "");
    std::optional<std::vector<DataMsgInfo>> GetExtraMessageList();

private:
    template <class T>
    void RegisterComp() {
        _comps.push_back(std::make_unique<T>());
    }

    LocalUser& _userData;
    std::vector<std::unique_ptr<IUserComp>> _comps;
};
