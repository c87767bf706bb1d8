#pragma once
// One entry of the bundle manifest "sourceJsonInfo.json": where an asset is packed.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct BundleInfo {
    std::string inABName;  // the bundle's file name
    uint32_t CRC = 0;
    std::string Hash128;
    std::vector<std::string> deps;  // bundles to load before it, in order

    BundleInfo() = default;
    BundleInfo(std::string abName, uint32_t crc, std::string hash, std::vector<std::string> dependencies)
        : inABName(std::move(abName)), CRC(crc), Hash128(std::move(hash)), deps(std::move(dependencies)) {}
};

// Any JSON flavour: the manifest is read as ordered JSON to keep its order.
template <class Json>
void from_json(const Json& j, BundleInfo& b) {
    b.inABName = j.at("inABName").template get<std::string>();
    b.CRC = j.value("CRC", uint32_t(0));
    b.Hash128 = j.value("Hash128", std::string());
    b.deps = j.value("deps", std::vector<std::string>());
}
