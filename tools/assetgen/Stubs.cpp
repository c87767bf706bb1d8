/*
 * Supplies an empty AddIconJobs, so calling it queues no jobs.
 */
#include "Job.h"
namespace art {
void AddIconJobs(const GenContext&, JobList&) {}
}
