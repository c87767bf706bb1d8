/*
 * Fetches a promotion link's pictures into the link's own folder, one after another. CheckAdRes
 * starts the routine CheckLinkInfo, which asks GetLinkFile for each local path, keeps files that
 * pass LooksLikePng and downloads the rest. When every picture is present it sets LoadOK and
 * dispatches ADResDownSuccess with the link's id. Without a backend host nothing starts.
 */
#include "sdk/ADRes.h"

#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/net/WebRequest.h"
#include "sdk/BackendConfig.h"
#include "sdk/QNetHttp.h"
#include "sdk/SDKEvent.h"
#include "sdk/SafeName.h"

#include <algorithm>
#include <array>

std::string ADRes::RES_URL() { return BackendConfig::Host() + "/Link/"; }

void ADRes::Init() { Files::CreateDirectories(Paths::DataDir() / RES_FOLDER); }

std::filesystem::path ADRes::GetLinkFile(const LinkInfo& info, int index) const {
    // Index 0 is the main picture, so 0 to 16 are valid. The id becomes a folder name, hence the
    // check before it is joined to the path.
    if (!IsSafeBackendName(info.linkId) || index < 0 || index > LinkInfo::MAX_IMG_COUNT) return {};
    const auto path =
        Paths::InDataDir(std::string(RES_FOLDER) + "/" + info.linkId + "/" + std::to_string(index) + ".png");
    return path ? *path : std::filesystem::path();
}

bool ADRes::LooksLikePng(const std::filesystem::path& file) {
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto head = Files::ReadBytes(file, signature.size());
    return head && std::equal(signature.begin(), signature.end(), head->begin(), head->end());
}

void ADRes::CheckAdRes(std::shared_ptr<LinkInfo> info) {
    if (BackendConfig::Host().empty()) return;
    Routines::Start(CheckLinkInfo(std::move(info)), &ADRes::I());
}

// The routine holds the shared_ptr by value, so the link outlives the downloads even if the caller
// drops it.
Routine ADRes::CheckLinkInfo(std::shared_ptr<LinkInfo> info) {
    const auto folder = ADRes::I().GetLinkFile(*info, 0).parent_path();
    // An unusable id gives an empty path here and ends the routine, leaving LoadOK as it was.
    if (folder.empty() || !Files::CreateDirectories(folder)) co_return;
    bool success = true;
    for (int i = 0; i <= info->imgCount; ++i) {
        const auto local = ADRes::I().GetLinkFile(*info, i);
        if (Files::Exists(local)) {
            if (LooksLikePng(local)) continue;
            Files::Delete(local);  // a damaged picture is fetched again
        }
        const std::string url = RES_URL() + info->linkId + "/" + std::to_string(i) + ".png";
        const WebLimits api = QNetHttp::I().limits;
        auto request = WebRequest::GetToFile(
            url, local, {api.connectTimeoutMs, api.totalTimeoutMs, WebLimits::File().maxBodyBytes});
        WaitUntil answered{request->Done()};  // named: g++ 12 mishandles non-trivial temporaries in co_await
        co_await answered;
        if (!request->succeeded()) {
            QLog::LogError("资源下载错误：" + url + " ERROR:" + request->error());
            // One failure doesn't end the loop: the other pictures are still fetched, and a later
            // check downloads only what is missing or damaged.
            success = false;
        } else if (!LooksLikePng(local)) {
            QLog::LogError("资源下载错误：" + url + " ERROR:not a PNG picture");
            Files::Delete(local);
            success = false;
        }
    }
    info->LoadOK = success;
    if (success) QEventMgr::I().dispatchEvent(SDKEvent::ADResDownSuccess, MakeEventArg(info->linkId));
}
