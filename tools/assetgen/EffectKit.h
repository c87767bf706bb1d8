// Building blocks of the effect skeletons: region painters (glows, bursts, sparks, puffs, bolts,
// flames, hearts...) and animation helpers (pop, fade, fly out) so each effect is a short recipe.
#pragma once

#include <string>

#include "Draw.h"
#include "Job.h"
#include "Skeleton.h"

namespace art {

// ---- painters ----
Painter GlowDisc(Rgb c, double alpha = 0.9);
Painter BurstStar(Rgb inner, Rgb outer, int points);
Painter RingShape(Rgb c, double widthShare = 0.12);
Painter SparkShape(Rgb c);  // a long diamond pointing up
Painter StarShape(Rgb c);
Painter SmokePuff(Rgb c, uint64_t seed);
Painter BoltShape(Rgb c, uint64_t seed);  // lightning bolt from top to bottom
Painter FlameShape(Rgb outer, Rgb inner);
Painter HeartShape(Rgb c);
Painter ChevronShape(Rgb c);
Painter SpeedLine(Rgb c);  // a long thin streak, bright at the top
Painter RockChunk(Rgb c, uint64_t seed);

// ---- skeleton helpers ----

// Bone + slot for one particle using a shared region; returns the bone name.
std::string Particle(SkeletonBuilder& sb, const std::string& name, const std::string& parent, const std::string& region,
                     double rotation = 0, const std::string& color = "ffffffff");

// Scale from s0 to s1 between t0 and t1 (uniform), holding before and after.
void Pop(SkeletonAnim& a, const std::string& bone, double t0, double t1, double s0, double s1,
         const nlohmann::json& curve = kSmooth);
// Alpha of a slot from a0 to a1 between t0 and t1.
void Fade(SkeletonAnim& a, const std::string& slot, double t0, double t1, double a0, double a1);
// Alpha keys through several points (time, alpha).
void FadeKeys(SkeletonAnim& a, const std::string& slot, const std::vector<std::pair<double, double>>& keys);
// Moves a bone from (x0, y0) to (x1, y1) between t0 and t1, easing out.
void Fly(SkeletonAnim& a, const std::string& bone, double t0, double t1, double x0, double y0, double x1, double y1);

// A skeleton recipe and the jobs that write each recipe at its resource path.
using Recipe = void (*)(SkeletonBuilder&);
void AddRecipeJobs(const GenContext& ctx, JobList& jobs, std::initializer_list<std::pair<const char*, Recipe>> recipes);

}  // namespace art
