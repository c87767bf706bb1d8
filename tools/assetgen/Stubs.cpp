#include "Job.h"
namespace art {
void AddIconJobs(const GenContext&, JobList&) {}
void AddSoundJobs(const GenContext&, JobList&) {}
void AddMusicJobs(const GenContext&, JobList&) {}
void AddLutJobs(const GenContext&, JobList&) {}
void AddFontJobs(const GenContext&, JobList&) {}
}
