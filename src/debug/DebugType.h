#pragma once
// The developer switches of the debug panel, in the order the panel lists them, and the storage
// keys they are kept under (each a bool, false when absent).

enum class DebugType { None = -1, AdTestMode = 0, OpenProfile = 1, InputAccount = 2, SetResolution = 3 };

struct DebugKey {
    static constexpr const char* AdTestMode = "AdTestMode";
    static constexpr const char* InputAccount = "InputAccount";
    static constexpr const char* ClearData = "ClearData";
    static constexpr const char* OpenProfile = "OpenProfile";
    static constexpr const char* SetResolution = "SetResolution";
};
