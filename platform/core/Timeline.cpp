/*
 * Runs delayed calls and suspended routines from one heap, ordered by due time and then by order
 * of pushing. beginFrame moves the clock and fixes a barrier; runDue then pops what is due and was
 * pushed before that barrier, and either calls an operation or resumes a routine. Routines live in
 * reusable slots, whose generation number tells a live routine from a stale queue entry or token.
 * beginFrame has to come before runDue in each frame, or nothing new becomes due.
 */
#include "platform/core/Timeline.hpp"

#include <algorithm>

#include "platform/core/Core.hpp"

namespace cc {

// A negative wait counts as 0. Even a wait of 0 resumes after the next beginFrame, because its
// entry gets a sequence number at or past the current barrier.
void WaitSeconds::await_suspend(Routine::Handle h) const {
    Timeline& t = *h.promise().timeline;
    t.resumeAt(h.promise().slot, t.now() + std::max<Ticks>(ticks, 0));
}

Timeline::Timeline(Core& core) : m_core(core) {
    m_heap.reserve(256);
}

Timeline::~Timeline() {
    for (Slot& s : m_slots)
        if (s.handle) s.handle.destroy();
}

void Timeline::beginFrame(Ticks frameTicks) {
    m_frameTicks = frameTicks;
    m_now += frameTicks;
    // Entries pushed from now on are numbered from here, so a delay of 0 that keeps queuing itself
    // again cannot hold runDue in an endless loop.
    m_frameBarrier = m_seq;
}

// The standard heap functions keep the greatest element in front, so comparing by "later" brings
// the earliest entry there. With equal due times the lower seq comes first.
bool Timeline::later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

void Timeline::push(Entry entry) {
    entry.seq = m_seq++;
    m_heap.push_back(std::move(entry));
    std::push_heap(m_heap.begin(), m_heap.end(), later);
}

void Timeline::delay(ComponentId owner, const OperationInfo& operation, OpArg arg, Ticks after) {
    Entry e{};
    e.due = m_now + std::max<Ticks>(after, 0);
    e.routine = false;
    e.owner = owner;
    e.operation = &operation;
    e.arg = std::move(arg);
    push(std::move(e));
}

RoutineToken Timeline::start(ComponentId owner, Routine routine, std::string name) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    std::uint32_t slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& s = m_slots[slot];
    s.handle = h;
    s.owner = owner;
    s.name = std::move(name);
    h.promise().timeline = this;
    h.promise().slot = slot;
    // Taken before resume: a routine that ends without waiting frees its slot there and raises the
    // generation, so this token is then already stale and wake ignores it.
    const RoutineToken token{slot, s.generation};
    resume(slot);  // runs synchronously up to its first wait
    return token;
}

void Timeline::resumeAt(std::uint32_t slot, Ticks due) {
    Entry e{};
    e.due = due;
    e.routine = true;
    e.slot = slot;
    e.generation = m_slots[slot].generation;
    push(std::move(e));
}

void Timeline::park(std::uint32_t /*slot*/) {}

void Timeline::wake(RoutineToken token) {
    if (token.slot >= m_slots.size() || m_slots[token.slot].generation != token.generation) return;
    resumeAt(token.slot, m_now);
}

RoutineToken Timeline::tokenOf(std::uint32_t slot) const {
    return {slot, m_slots[slot].generation};
}

// Indexes m_slots afresh after h.resume(), because the routine may start others and make the
// vector move its slots.
void Timeline::resume(std::uint32_t slot) {
    Routine::Handle h = m_slots[slot].handle;
    Component* owner = m_core.graph().resolve(m_slots[slot].owner);
    m_slots[slot].running = true;
    h.resume();
    m_slots[slot].running = false;
    if (h.promise().error) {
        // `owner` stays valid: destruction only happens at the end of the frame.
        m_core.reportFailure(owner, m_slots[slot].name, h.promise().error);
        finish(slot);
    } else if (h.done() || m_slots[slot].ending) {
        finish(slot);
    }
}

void Timeline::finish(std::uint32_t slot) {
    Slot& s = m_slots[slot];
    if (s.handle) s.handle.destroy();
    s.handle = {};
    s.owner = {};
    s.ending = false;
    // The new generation makes queued entries and tokens of the old routine miss. 0 is skipped on
    // wrap-around: 4294967295 is followed by 1.
    if (++s.generation == 0) s.generation = 1;
    m_freeSlots.push_back(slot);
}

void Timeline::runDue() {
    while (!m_heap.empty()) {
        const Entry& top = m_heap.front();
        // What delay, wake or WaitSeconds push during the frame is due at m_now or later and has a
        // higher seq, so it sorts behind older due entries and may end the loop.
        if (top.due > m_now || top.seq >= m_frameBarrier) break;
        std::pop_heap(m_heap.begin(), m_heap.end(), later);
        // Moved out before it runs, as the call may push entries and rearrange the heap.
        Entry e = std::move(m_heap.back());
        m_heap.pop_back();
        if (e.routine) {
            if (e.slot >= m_slots.size() || m_slots[e.slot].generation != e.generation ||
                !m_slots[e.slot].handle)
                continue;
            const Component* owner = m_core.graph().resolve(m_slots[e.slot].owner);
            if (m_slots[e.slot].owner.valid() &&
                (!owner || owner->removed() || owner->object().destroyed())) {
                finish(e.slot);  // a routine ends with its component
                continue;
            }
            resume(e.slot);
            continue;
        }
        Component* c = m_core.graph().resolve(e.owner);
        if (!c || c->removed() || c->object().destroyed()) continue;  // its component is gone
        m_core.guard(c, e.operation->name, [&] { e.operation->call(*c, e.arg); });
    }
}

void Timeline::cancelOwner(ComponentId owner) {
    for (std::uint32_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].handle && m_slots[i].owner == owner) finish(i);
    // Delayed calls of a gone component are skipped when due; drop them now
    // so the queue does not grow with dead entries.
    const auto dead = [&](const Entry& e) { return !e.routine && e.owner == owner; };
    if (std::any_of(m_heap.begin(), m_heap.end(), dead)) {
        // Removing entries breaks the heap order, so it is rebuilt. Routine entries may stay,
        // since finish made their generation stale.
        m_heap.erase(std::remove_if(m_heap.begin(), m_heap.end(), dead), m_heap.end());
        std::make_heap(m_heap.begin(), m_heap.end(), later);
    }
}

void Timeline::endRoutinesOf(ComponentId owner) {
    for (std::uint32_t i = 0; i < m_slots.size(); ++i) {
        Slot& s = m_slots[i];
        if (!s.handle || s.owner != owner) continue;
        if (s.running)
            s.ending = true;
        else
            finish(i);
    }
}

std::size_t Timeline::pendingDelayedCalls() const {
    return static_cast<std::size_t>(
        std::count_if(m_heap.begin(), m_heap.end(), [](const Entry& e) { return !e.routine; }));
}

std::size_t Timeline::runningRoutines() const {
    return static_cast<std::size_t>(std::count_if(
        m_slots.begin(), m_slots.end(), [](const Slot& s) { return static_cast<bool>(s.handle); }));
}

}  // namespace cc
