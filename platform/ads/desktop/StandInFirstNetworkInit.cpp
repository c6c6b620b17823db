// The initialisation on a thread of its own, as a real network's SDK does it.
#include "platform/ads/StandInFirstNetwork.hpp"

namespace cc::ads {

void StandInFirstNetwork::initialise(std::function<void(const InitStatus&)> done) {
    joinInitialisation();
    m_initThread = std::thread([done = std::move(done)] {
        if (done) done(InitStatus{true, "ready"});
    });
}

void StandInFirstNetwork::joinInitialisation() {
    if (m_initThread.joinable()) m_initThread.join();
}

}  // namespace cc::ads
