#pragma once

#include "platform/analytics/AnalyticsSdk.hpp"

namespace cc::analytics {

// The game reaches analytics through a static facade, and a real SDK's
// default app instance is process-wide as well, so which SDK is in use is the
// one piece of process-wide analytics state. It lives here, in the platform
// layer, and only through an installation: the program installs its SDK at
// start-up and the installation's end uninstalls it; a test installs its own.
// With nothing installed, analytics is simply off.
//
// Read and written on the main thread; atomic all the same, so that a stray
// read from a worker is well defined.
[[nodiscard]] Sdk* installedSdk();

// Installs an SDK for its lifetime and puts the previous one back after.
class SdkInstallation {
public:
    explicit SdkInstallation(Sdk& sdk);
    ~SdkInstallation();
    SdkInstallation(const SdkInstallation&) = delete;
    SdkInstallation& operator=(const SdkInstallation&) = delete;

private:
    Sdk* m_previous;
};

}  // namespace cc::analytics
