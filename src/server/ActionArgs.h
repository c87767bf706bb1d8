#pragma once
// The loosely typed arguments of one request, read field by field. Each reader gives none for a
// missing argument or one of the wrong form, and the action then answers Param_Invalid.
#include <optional>
#include <string>
#include <vector>

class ActionArgs {
public:
    explicit ActionArgs(const std::vector<std::string>& args) : _args(args) {}

    // A decimal integer within the 32-bit range.
    std::optional<int> Int(size_t index) const;
    // "True" or "False" (letter case and surrounding spaces ignored).
    std::optional<bool> Bool(size_t index) const;
    std::optional<std::string> Text(size_t index) const;

private:
    const std::vector<std::string>& _args;
};
