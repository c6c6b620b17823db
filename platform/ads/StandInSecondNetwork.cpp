/*
 * Plays an ad network on a local clock: initialise, load and show queue their listener calls on
 * the schedule, and frame() delivers them. A placement can be loaded only once initialisation has
 * completed, and a successful show uses it up. The callbacks carry the generation they were made
 * in and stay silent once it is over. Listeners are captured by reference, so they must outlive
 * their pending calls or be forgotten first.
 */
#include "platform/ads/StandInSecondNetwork.hpp"

namespace cc::ads {

namespace {

bool namesRewarded(const std::string& placementId) {
    std::string lower;
    // Lowers ASCII letters only, whatever the locale: "MyRewarded_1" becomes "myrewarded_1" and
    // matches.
    for (char c : placementId) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.find("rewarded") != std::string::npos;
}

}  // namespace

StandInSecondNetwork::StandInSecondNetwork(const NetworkBehaviour& behaviour, AdLayer& layer)
    : m_behaviour(behaviour), m_layer(layer), m_dice(behaviour.seed) {}

void StandInSecondNetwork::setMetaData(const MetaData& metaData) {
    m_metaData.push_back(metaData);
}

void StandInSecondNetwork::initialise(const std::string& gameId, bool testMode,
                                      InitializationListener& listener) {
    const int generation = m_generation;
    if (gameId.empty()) {
        m_schedule.after(0, [this, generation, &listener] {
            if (current(generation))
                listener.onInitializationFailed("Invalid game id: it is empty.");
        });
        return;
    }
    if (m_initialised || m_initialising) {
        m_schedule.after(0, [this, generation, &listener] {
            if (current(generation)) listener.onInitializationFailed("Already initialised.");
        });
        return;
    }
    m_initialising = true;
    m_testMode = testMode;
    m_schedule.after(m_behaviour.loadLatency, [this, generation, &listener] {
        m_initialising = false;
        m_initialised = true;
        if (current(generation)) listener.onInitializationComplete();
    });
}

void StandInSecondNetwork::load(const std::string& placementId, LoadListener& listener) {
    const int generation = m_generation;
    if (!m_initialised) {
        m_schedule.after(0, [this, generation, placementId, &listener] {
            if (current(generation))
                listener.onAdFailedToLoad(placementId, "The SDK is not initialised.");
        });
        return;
    }
    // The dice are rolled at the request, not at the delivery, so the results follow the order of
    // the load calls whatever the latency.
    const bool fills = m_dice.fills(m_testMode ? m_behaviour.testFillRate : m_behaviour.fillRate);
    m_schedule.after(m_behaviour.loadLatency, [this, generation, placementId, fills, &listener] {
        if (fills) m_loaded.insert(placementId);
        if (!current(generation)) return;
        if (fills)
            listener.onAdLoaded(placementId);
        else
            listener.onAdFailedToLoad(placementId, m_behaviour.failureText);
    });
}

void StandInSecondNetwork::show(const std::string& placementId, ShowListener& listener) {
    const int generation = m_generation;
    // Failures go through the schedule as well, so the listener hears of them at a later frame and
    // not inside show().
    auto fail = [this, generation, placementId, &listener](std::string message) {
        m_schedule.after(0, [this, generation, placementId, message, &listener] {
            if (current(generation)) listener.onShowFailure(placementId, message);
        });
    };
    if (!m_initialised) return fail("The SDK is not initialised.");
    if (!m_loaded.count(placementId))
        return fail("The placement " + placementId + " is not loaded.");
    FullScreenView view;
    view.kind =
        namesRewarded(placementId) ? FullScreenKind::Rewarded : FullScreenKind::Interstitial;
    view.unitId = placementId;
    view.test = m_testMode;
    const bool rewarded = view.kind == FullScreenKind::Rewarded;
    view.onClosed = [this, generation, placementId, rewarded, &listener](bool earned) {
        if (!current(generation)) return;
        // An interstitial counts as completed however it is closed; a rewarded ad does so only if
        // the reward was earned.
        listener.onShowComplete(placementId, !rewarded || earned ? ShowCompletionState::Completed
                                                                 : ShowCompletionState::Skipped);
    };
    if (!m_layer.showFullScreen(std::move(view))) return fail("Another ad is showing.");
    // Used up only after the layer has accepted the view: when another ad is showing, the
    // placement stays loaded and can be shown later.
    m_loaded.erase(placementId);
    m_schedule.after(0, [this, generation, placementId, &listener] {
        if (current(generation)) listener.onShowStart(placementId);
    });
}

void StandInSecondNetwork::forgetListeners() {
    // Clearing the schedule drops the queued calls, but the ad layer may still hold an onClosed
    // callback; the new generation silences that one.
    ++m_generation;
    m_schedule.clear();
}

}  // namespace cc::ads
