// assetgen: writes every picture, skeleton, sound, look-up texture and the font the game asks for
// into one folder, deterministically (same tables and sources, same bytes).
//
//   assetgen --data <repo>/data --assets <repo>/assets --out <build>/assets [--jobs N] [--preview DIR]
//
// --preview also renders contact sheets of the generated art into DIR for people to look at.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Job.h"
#include "Preview.h"

namespace {

struct Options {
    std::filesystem::path data, assets, out, preview;
    unsigned threads = 0;
};

void Usage() { std::cerr << "usage: assetgen --data DIR --assets DIR --out DIR [--jobs N] [--preview DIR]\n"; }

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (a == "--data") o.data = v;
        else if (a == "--assets") o.assets = v;
        else if (a == "--out") o.out = v;
        else if (a == "--preview") o.preview = v;
        else if (a == "--jobs") o.threads = static_cast<unsigned>(std::max(1, std::atoi(v)));
        else return false;
    }
    return !o.out.empty();
}

// Runs the jobs on a few threads, biggest first so one long job does not finish last alone.
int RunJobs(art::JobList& jobs, unsigned threads) {
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex logMutex;
    auto worker = [&] {
        for (size_t i; (i = next++) < jobs.size();) {
            try {
                jobs[i].run();
            } catch (const std::exception& e) {
                std::lock_guard lock(logMutex);
                std::cerr << "assetgen: " << jobs[i].name << " failed: " << e.what() << "\n";
                ++failures;
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) {
        Usage();
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const art::Catalog catalog = art::Catalog::Load(opt.data);
    const art::GenContext ctx{catalog, opt.out, opt.assets};

    // Music first: it is the longest single job.
    art::JobList jobs;
    art::AddMusicJobs(ctx, jobs);
    art::AddMonsterJobs(ctx, jobs);
    art::AddRoadJobs(ctx, jobs);
    art::AddCityJobs(ctx, jobs);
    art::AddPropJobs(ctx, jobs);
    art::AddEffectJobs(ctx, jobs);
    art::AddTrapJobs(ctx, jobs);
    art::AddUiSpineJobs(ctx, jobs);
    art::AddIconJobs(ctx, jobs);
    art::AddEggCityArtJobs(ctx, jobs);
    art::AddMonsterScreenJobs(ctx, jobs);
    art::AddSoundJobs(ctx, jobs);
    art::AddLutJobs(ctx, jobs);
    art::AddFontJobs(ctx, jobs);
    art::AddAppIconJobs(ctx, jobs);

    const unsigned threads = opt.threads ? opt.threads : std::max(2u, std::thread::hardware_concurrency());
    const int failures = RunJobs(jobs, threads);
    if (!opt.preview.empty()) art::WritePreviews(ctx, opt.preview);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "assetgen: %zu jobs (%zu cities, %zu monsters) on %u threads in %.2f s%s\n", jobs.size(),
                 catalog.cities.size(), catalog.monsters.size(), threads, seconds, failures ? ", with failures" : "");
    return failures ? 1 : 0;
}
