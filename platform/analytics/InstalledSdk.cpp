/*
 * Keeps the installed SDK in one atomic pointer.
 */
#include "platform/analytics/InstalledSdk.hpp"

#include <atomic>

namespace cc::analytics {

namespace {

std::atomic<Sdk*>& slot() {
    static std::atomic<Sdk*> installed{nullptr};
    return installed;
}

}  // namespace

Sdk* installedSdk() {
    return slot().load();
}

SdkInstallation::SdkInstallation(Sdk& sdk) : m_previous(slot().exchange(&sdk)) {}

// Nested installations must end in reverse order, since each restores the pointer it replaced.
SdkInstallation::~SdkInstallation() {
    slot().store(m_previous);
}

}  // namespace cc::analytics
