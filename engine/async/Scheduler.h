#pragma once
// The frame loop's wait lists. Routines wait in the routine lane, frame-loop tasks in the update
// lane. Timers sit in heaps and predicates in a list, so a waiting routine costs nothing a frame
// beyond what its own kind of wait needs.
#include <cstdint>
#include <functional>

namespace engine::detail {

enum class Lane { Update, Routine };
using Resume = std::function<void()>;

void ScheduleNextFrame(Lane lane, Resume resume);
void ScheduleGameSeconds(Lane lane, double seconds, Resume resume);
void ScheduleRealSeconds(Lane lane, double seconds, Resume resume);
void ScheduleUntil(Lane lane, std::function<bool()> predicate, Resume resume);
void ScheduleEndOfFrame(Resume resume);
// Resumes in the lane's next run: this frame when the lane has not yet run, else the next.
void ScheduleReady(Lane lane, Resume resume);

void RunLane(Lane lane);
void RunEndOfFrame();
void ResetScheduler();
size_t PendingWaits();

} // namespace engine::detail
