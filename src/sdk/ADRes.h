#pragma once
// Downloads and keeps the pictures of each promotion link under <data>/links/<linkId>/.
#include "core/QSingleton.h"
#include "engine/Routine.h"

#include <filesystem>
#include <memory>
#include <string>

#include "sdk/LinkInfo.h"

class ADRes : public QSingleton<ADRes> {
    friend class QSingleton<ADRes>;

public:
    static constexpr const char* RES_FOLDER = "links";
    static std::string RES_URL();  // backend host + "/Link/"

    // Makes sure <data>/links exists.
    void Init() override;
    // The local path of picture `index`; empty when the id would leave the links folder.
    std::filesystem::path GetLinkFile(const LinkInfo& info, int index) const;
    // Starts fetching the missing pictures of one link.
    static void CheckAdRes(std::shared_ptr<LinkInfo> info);

    // A file that starts with the PNG signature; anything else is not kept as a picture.
    static bool LooksLikePng(const std::filesystem::path& file);

private:
    ADRes() = default;
    static Routine CheckLinkInfo(std::shared_ptr<LinkInfo> info);
};
