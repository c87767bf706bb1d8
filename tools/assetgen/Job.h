// A unit of generation work. Each art module appends its jobs; main runs them on a thread pool.
// A job writes only its own files, so jobs never need to coordinate.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Catalog.h"

namespace art {

struct Job {
    std::string name;
    std::function<void()> run;
};
using JobList = std::vector<Job>;

struct GenContext {
    const Catalog& catalog;
    std::filesystem::path out;     // build/assets
    std::filesystem::path assets;  // hand-authored assets/ (read-only)
};

// One entry point per kind of art (a file each).
void AddCityJobs(const GenContext& ctx, JobList& jobs);           // Buildings.cpp: buildings of every city
void AddRoadJobs(const GenContext& ctx, JobList& jobs);           // Roads.cpp: ground, roads, obstacles
void AddPropJobs(const GenContext& ctx, JobList& jobs);           // Props.cpp: city/other and weather sprites
void AddMonsterJobs(const GenContext& ctx, JobList& jobs);        // Monsters.cpp: monster skeletons
void AddEffectJobs(const GenContext& ctx, JobList& jobs);         // Effects.cpp: effect, weather, debuff skeletons
void AddTrapJobs(const GenContext& ctx, JobList& jobs);           // Traps.cpp: trap and energy building skeletons
void AddUiSpineJobs(const GenContext& ctx, JobList& jobs);        // UiSpines.cpp: skeletons shown in the screens
void AddIconJobs(const GenContext& ctx, JobList& jobs);           // Icons.cpp: every icon and name picture
void AddMonsterScreenJobs(const GenContext& ctx, JobList& jobs);  // MonsterScreenArt.cpp: stars, share marks
void AddSoundJobs(const GenContext& ctx, JobList& jobs);          // Sounds.cpp: one-shot effects
void AddMusicJobs(const GenContext& ctx, JobList& jobs);          // Music.cpp: the two music loops
void AddLutJobs(const GenContext& ctx, JobList& jobs);            // Luts.cpp: colour-grading tables
void AddFontJobs(const GenContext& ctx, JobList& jobs);           // Fonts.cpp: the bundled font
void AddAppIconJobs(const GenContext& ctx, JobList& jobs);        // AppIcon.cpp: the desktop icon
void AddEggCityArtJobs(const GenContext& ctx,
                       JobList& jobs);  // EggCityArt.cpp: badges of the egg, city and shop screens

}  // namespace art
