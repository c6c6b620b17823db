// The initialisation in a page without threads: it completes on the main
// loop, at the next frame, still after initialise() has returned.
#include "platform/ads/StandInFirstNetwork.hpp"

namespace cc::ads {

void StandInFirstNetwork::initialise(std::function<void(const InitStatus&)> done) {
    joinInitialisation();
    m_initPending = [done = std::move(done)] {
        if (done) done(InitStatus{true, "ready"});
    };
}

void StandInFirstNetwork::joinInitialisation() {
    if (!m_initPending) return;
    const std::function<void()> call = std::move(m_initPending);
    m_initPending = nullptr;
    call();
}

}  // namespace cc::ads
