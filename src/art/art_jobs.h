// Runs independent generation jobs on a few worker threads and waits for all of them. Jobs must not
// share mutable state; each writes only its own result.
#pragma once

#include <functional>
#include <vector>

// Runs every job once, on up to hardware_concurrency() threads (8 at most), and returns when all are done.
void RunArtJobs(const std::vector<std::function<void()>>& jobs);
// True on a thread started by RunArtJobs, where further splitting of the work would only oversubscribe.
bool InsideArtJob();

// Queues `job` for one of two long-lived background threads and returns at once: art the game wants soon
// (an item being put on) is made there without holding up the frame. The newest job waiting runs first,
// since the item the player reached for last is the one they look at. A job hands its result to the game
// through the main-thread queue; it must not touch the scene. The threads live until the process ends.
void StartArtJob(std::function<void()> job);
// Jobs queued or running (any thread).
int ArtJobsBusy();
// Waits until every queued job has run (a few at most, each a fraction of a second): the end of the
// process, so that no job still reads the generators' tables while the program's statics are torn down.
void FinishArtJobs();
