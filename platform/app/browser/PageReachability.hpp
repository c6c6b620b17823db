#pragma once

#include "platform/app/ReachabilityProbe.hpp"

namespace cc {

// The page's answer: the browser's navigator.onLine when the probe is made,
// then what its online and offline events say; carrier data where the
// browser tells the connection's type (phones' browsers that have
// navigator.connection). The events are listened to for the page's life.
class PageReachability final : public ReachabilityProbe {
public:
    PageReachability();

    [[nodiscard]] ReachabilityReading read() override;
};

}  // namespace cc
