/*
 * Gathers the command words as compile-time text constants in a struct without state, so that code
 * can name a word instead of repeating its spelling.
 */
#pragma once
// The words of the developers' GM commands.
struct GMType {
    static constexpr const char* OpenAllMonster = "openAllMonster";
    static constexpr const char* OpenAllItem = "openAllItem";
    static constexpr const char* OpenAllCity = "openAllCity";
    static constexpr const char* OpenAllEgg = "openAllEgg";
    static constexpr const char* OpenBattleWin = "openBattleWin";
    static constexpr const char* AddItem = "addItem";
    static constexpr const char* AddGold = "addGold";
    static constexpr const char* AddGem = "addGem";
};
