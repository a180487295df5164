// Runs independent generation jobs on a few worker threads and waits for all of them. Jobs must not
// share mutable state; each writes only its own result.
#pragma once

#include <functional>
#include <vector>

// Runs every job once, on up to hardware_concurrency() threads (8 at most), and returns when all are done.
void RunArtJobs(const std::vector<std::function<void()>>& jobs);
// True on a thread started by RunArtJobs, where further splitting of the work would only oversubscribe.
bool InsideArtJob();
