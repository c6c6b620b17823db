#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Ids.hpp"
#include "platform/core/OpArg.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Time.hpp"

namespace cc {

class Core;
struct OperationInfo;

// Game time, delayed calls by name and the steps of suspended routines, run
// from the main loop in the order in which they became due.
class Timeline {
public:
    explicit Timeline(Core& core);
    ~Timeline();
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    [[nodiscard]] Ticks now() const { return m_now; }
    [[nodiscard]] Ticks frameTicks() const { return m_frameTicks; }
    // Starts a frame of the given length: game time moves on, and nothing
    // scheduled from here on runs before the next frame.
    void beginFrame(Ticks frameTicks);

    void delay(ComponentId owner, const OperationInfo& operation, OpArg arg, Ticks after);
    RoutineToken start(ComponentId owner, Routine routine, std::string name);
    void runDue();
    // Ends every routine and delayed call of the component.
    void cancelOwner(ComponentId owner);
    // Ends the component's routines (its object was switched off); one that
    // is running right now ends when it next waits.
    void endRoutinesOf(ComponentId owner);

    // Used by awaiters. A parked routine has no due time: it waits until
    // something calls wake() with its token (a finished web request).
    void resumeAt(std::uint32_t slot, Ticks due);
    void park(std::uint32_t slot);
    void wake(RoutineToken token);
    [[nodiscard]] RoutineToken tokenOf(std::uint32_t slot) const;

    [[nodiscard]] std::size_t pendingDelayedCalls() const;
    [[nodiscard]] std::size_t runningRoutines() const;

private:
    struct Entry {
        Ticks due;
        std::uint64_t seq;
        bool routine;
        std::uint32_t slot;        // routine slot
        std::uint32_t generation;  // routine slot generation
        ComponentId owner;         // delayed call
        const OperationInfo* operation = nullptr;
        OpArg arg;
    };
    struct Slot {
        Routine::Handle handle;
        ComponentId owner;
        std::string name;
        std::uint32_t generation = 1;
        bool running = false;
        bool ending = false;
    };
    static bool later(const Entry& a, const Entry& b);
    void push(Entry entry);
    void resume(std::uint32_t slot);
    void finish(std::uint32_t slot);

    Core& m_core;
    Ticks m_now = 0;
    Ticks m_frameTicks = 0;
    std::uint64_t m_seq = 0;
    std::uint64_t m_frameBarrier = 0;
    std::vector<Entry> m_heap;
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
};

}  // namespace cc
