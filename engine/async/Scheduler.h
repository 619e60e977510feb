#pragma once
// The frame loop's wait lists. Routines wait in the routine lane, frame-loop tasks in the update
// lane. A wait belongs to its waiter: ending a routine or a task takes its wait out, so nothing of
// a finished waiter is ever tested or resumed, and the lists hold only live waits. Timers sit in
// ordered sets that a frame reads only up to what is due; conditions are tested once a frame.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace engine::detail {

enum class Lane { Update, Routine };

// Who waits: a routine by id or a task frame by serial, with the token of the wait it is in, so
// that the late end of an older wait resumes nothing.
struct Waiter {
    enum class Kind : uint8_t { Routine, Task };
    Kind kind = Kind::Routine;
    uint64_t id = 0;
    uint32_t token = 0;
};

// One wait at a time per waiter: scheduling replaces what the waiter had pending.
void ScheduleNextFrame(Waiter w);
void ScheduleGameSeconds(Waiter w, double seconds);
void ScheduleRealSeconds(Waiter w, double seconds);
void ScheduleUntil(Waiter w, std::function<bool()> condition);
void ScheduleEndOfFrame(Waiter w);
// Engine work for the end of this frame, owned by no waiter.
void ScheduleEndOfFrame(std::function<void()> work);
// What the waiter awaited has finished: a routine resumes in the routine lane's next run (this
// frame when the lane has not yet run), a task at the main-thread queue's next drain.
void Wake(Waiter w);
// The waiter has ended: its pending wait goes, untested and unresumed.
void CancelWait(Waiter w);

void RunLane(Lane lane);
void RunEndOfFrame();
void ResetScheduler();
size_t PendingWaits();

// Routines and tasks answer these for their waiters.
bool IsRoutineWaiting(uint64_t id, uint32_t token);
void ResumeRoutine(uint64_t id, uint32_t token, std::exception_ptr waitError);
std::string DescribeRoutine(uint64_t id);
bool IsTaskWaiting(uint64_t serial, uint32_t token);
void ResumeTaskFrame(uint64_t serial, uint32_t token, std::exception_ptr waitError);
std::string DescribeTask(uint64_t serial);
// Bound tasks whose object is gone finish as cancelled; the update lane runs it first.
void CancelOrphanedTasks();

} // namespace engine::detail
