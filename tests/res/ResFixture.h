// A throw-away resource root and data folder, with small pictures, templates and bundles.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/QLog.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "res/PrefabFactory.h"
#include "res/ResMgr.h"

// The folder carries the process id, so test processes running side by side do not touch each
// other's files. The managers are process-wide, which is why TearDown empties them by hand; a
// derived fixture that overrides SetUp or TearDown must call the one here too.
class ResFixture : public ::testing::Test {
protected:
    void SetUp() override {
        base = std::filesystem::temp_directory_path() / ("res_" + std::to_string(::getpid()));
        // Process ids are reused, so files left by a run that died early could otherwise show up
        // in this test.
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "data");
        Resources::SetRoots({base / "assets"});
        Paths::SetDataDir(base / "data");
        logId = QLog::AddOnLog([this](const std::string& line, QLogLevel) { logs.push_back(line); });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture and must be gone before the fixture is.
        // Taking it off first also keeps lines logged by the resets below out of logs.
        QLog::RemoveOnLog(logId);
        ResMgr::I().Reset();
        PrefabFactory::Clear();
        Routines::Clear();
        Scene::I().Clear();
        Sprites::DropAll();
        Textures::DropAll();
        Resources::ResetRoots();
        Paths::SetDataDir({});
        std::filesystem::remove_all(base);
    }

    // Fills one solid colour, saves it through SDL_image to a temporary file and reads that file
    // back. The result is a real PNG in which the size is what tells one picture from another.
    static std::vector<uint8_t> Png(int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
        const auto tmp = std::filesystem::temp_directory_path() / ("png_" + std::to_string(::getpid()) + ".png");
        IMG_SavePNG(s, tmp.c_str());
        SDL_FreeSurface(s);
        std::ifstream in(tmp, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        std::filesystem::remove(tmp);
        return bytes;
    }
    void WriteFile(const std::filesystem::path& file, const std::string& text) const {
        // Lets callers name files in subfolders, such as ui/icon.png, without preparing them.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void WriteAsset(const std::string& relative, const std::vector<uint8_t>& bytes) const {
        WriteFile(base / "assets" / relative, std::string(bytes.begin(), bytes.end()));
    }
    void WriteAsset(const std::string& relative, const std::string& text) const {
        WriteFile(base / "assets" / relative, text);
    }
    // A zip bundle in the data folder holding entries name -> bytes.
    void WriteBundle(const std::string& name, const std::map<std::string, std::vector<uint8_t>>& entries) const {
        int error = 0;
        // ZIP_TRUNCATE drops the entries of an archive already under this name, so a rewrite does
        // not mix old and new ones.
        zip* z = zip_open((base / "data" / name).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (const auto& [entry, bytes] : entries) {
            // The final 0 tells libzip not to free the buffer. It reads the bytes only when
            // zip_close writes the archive, so the entries must stay alive and unchanged until
            // then.
            zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
            zip_file_add(z, entry.c_str(), src, ZIP_FL_OVERWRITE);
        }
        zip_close(z);
    }
    void WriteManifest(const std::string& json) const { WriteFile(base / "data" / "sourceJsonInfo.json", json); }

    // One frame of the loop's routine phase.
    static void Frame() {
        Time::BeginFrame(1.0 / 30);
        Routines::Step();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Runs a routine to its end.
    static void RunToEnd(Routine routine) {
        RoutineHandle h = Routines::Start(std::move(routine));
        // Gives up after 20 frames, so a routine that never finishes cannot hang the run. The
        // caller is not told, so its own checks have to notice the unfinished work.
        for (int i = 0; i < 20 && h.IsRunning(); ++i) Frame();
    }
    int Count(const std::string& text) const {
        int n = 0;
        // Adds 1 for a line that contains the text, however often it occurs there. It is a
        // substring match, so a short text also counts longer names that contain it.
        for (const auto& l : logs) n += l.find(text) != std::string::npos;
        return n;
    }

    std::filesystem::path base;
    std::vector<std::string> logs;
    int logId = 0;
    ResMgr& res = ResMgr::I();
};
