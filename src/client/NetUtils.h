#pragma once
// The client's requests. Each packs its arguments in the order of the request's fields and runs
// the local server synchronously; the answers arrive as events in a later frame.
#include "records/BattleResult.h"

#include <string>

class NetUtils {
public:
    static void AccountLogin(const std::string& account);
    static void UpgradeEvolution(int type, bool free);
    static void ChangeCity(int cityId);
    static void SelectMonster(int monsterId);
    static void UpgradeMonster(int monsterId);
    static void FeedMonster(int monsterId, int index);
    static void ComposeItem(int id);
    static void GetOfflineGold(bool isDouble);
    static void SendGameStart(int cityId);
    static void SendGameOver(const BattleResult& result);
    static void SendReadMail(int id, int type);
    static void GameRecieveReward(int type, const std::string& etc);
    static void BuyItem(int id);
    // The server reads [eggId, opeType].
    static void SendOpeEgg(int type, int eggId);
    static void CheckGiftInfo();
    static void Guide(int guideType);
    static void SendGM(const std::string& msg);
};
