#pragma once
// Names from the backend (link list names, link ids) end up in addresses, file names and paths:
// only 1 to 64 of A-Z a-z 0-9 _ . - and never "..".
#include <cctype>
#include <string_view>

inline bool IsSafeBackendName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.find("..") != std::string_view::npos) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '.' && c != '-') return false;
    return true;
}
