/*
 * Simulates ad loading and showing with a seeded dice, a schedule and the ad layer. A load decides
 * at once whether it fills, then waits in the schedule until frame() advances past the latency and
 * the completion receives an ad or an error. Showing a full-screen ad hands the layer a view whose
 * callbacks lead back to the ad, while a banner registers with the layer when created and then
 * only switches its visibility. Ads and banners hold a weak pointer to the network's generation
 * and check it before they touch the layer.
 */
#include "platform/ads/StandInFirstNetwork.hpp"

#include <stdexcept>
#include <utility>

namespace cc::ads {

namespace {

// The network's generation: ads of an earlier one (or of a network that is
// gone) no longer touch the layer.
using Alive = std::weak_ptr<int>;

// Shared part of both full-screen kinds. An ad is good for one showing: it goes from Ready to
// Shown, and Destroyed rules out any later show.
template <class Base>
class StandInFullScreen : public Base,
                          public std::enable_shared_from_this<StandInFullScreen<Base>> {
public:
    StandInFullScreen(Alive alive, AdLayer& layer, std::string unitId)
        : m_alive(std::move(alive)), m_layer(layer), m_unitId(std::move(unitId)) {}

    // True does not promise that show() will succeed, because the layer may be busy with another
    // full-screen ad.
    [[nodiscard]] bool canShow() const override {
        return m_state == State::Ready && !m_alive.expired();
    }
    void destroy() override { m_state = State::Destroyed; }

protected:
    void present(FullScreenKind kind, std::function<void()> onReward) {
        // Checked before m_layer is used, since the layer is held by plain reference and only a
        // live generation vouches for it.
        if (m_alive.expired()) throw std::runtime_error("the ad network has shut down");
        if (m_state == State::Destroyed) throw std::runtime_error("the ad was destroyed");
        if (m_state == State::Shown) throw std::runtime_error("the ad was shown already");
        FullScreenView view;
        view.kind = kind;
        view.unitId = m_unitId;
        view.test = isTestUnit(m_unitId);
        view.onReward = std::move(onReward);
        // Weak, so the view held by the layer does not keep the ad alive; if the ad is gone by
        // closing time, no event is raised. shared_from_this() needs the ad to be owned by a
        // shared_ptr, which load() ensures with make_shared.
        std::weak_ptr<StandInFullScreen> self = this->shared_from_this();
        view.onClosed = [self](bool) {
            if (auto ad = self.lock()) ad->fullScreenContentClosed().raise();
        };
        if (!m_layer.showFullScreen(std::move(view)))
            throw std::runtime_error("another full-screen ad is showing");
        // Set only after the layer accepts the view, so an ad refused because another was up stays
        // Ready and can be shown later.
        m_state = State::Shown;
    }

private:
    enum class State { Ready, Shown, Destroyed };
    Alive m_alive;
    AdLayer& m_layer;
    std::string m_unitId;
    State m_state = State::Ready;
};

class StandInInterstitial final : public StandInFullScreen<InterstitialAd> {
public:
    using StandInFullScreen::StandInFullScreen;
    void show() override { present(FullScreenKind::Interstitial, {}); }
};

class StandInRewarded final : public StandInFullScreen<RewardedAd> {
public:
    using StandInFullScreen::StandInFullScreen;
    void show(std::function<void(const Reward&)> onReward) override {
        // The layer's callback takes no arguments, so the default Reward, 1 of "coins", is
        // supplied here. An empty onReward is allowed.
        present(FullScreenKind::Rewarded, [onReward] {
            if (onReward) onReward(Reward{});
        });
    }
};

class StandInBanner final : public BannerView, public std::enable_shared_from_this<StandInBanner> {
public:
    StandInBanner(Alive alive, StandInFirstNetwork& network, AdLayer& layer, std::string unitId,
                  AdSize size, AdPosition position)
        : m_alive(std::move(alive)),
          m_network(network),
          m_layer(layer),
          m_unitId(unitId),
          m_id(layer.addBanner(std::move(unitId), size, position, isTestUnit(m_unitId))) {}

    void load(const AdRequest&) override {
        if (m_alive.expired() || m_destroyed) return;
        std::weak_ptr<StandInBanner> self = shared_from_this();
        m_network.scheduleBannerLoad(m_unitId, [self](bool filled) {
            auto banner = self.lock();
            if (!banner || banner->m_destroyed || !filled) return;
            // The flag and the visibility are updated before the event, so handlers of loaded()
            // find the banner in its new state. A later load that does not fill returns above and
            // leaves an already loaded banner as it was.
            banner->m_loaded = true;
            banner->refresh();
            banner->loaded().raise();
        });
    }
    void show() override {
        m_wanted = true;
        refresh();
    }
    void hide() override {
        m_wanted = false;
        refresh();
    }
    void destroy() override {
        if (m_destroyed) return;
        m_destroyed = true;
        if (!m_alive.expired()) m_layer.removeBanner(m_id);
    }

private:
    // A banner is visible only when both loaded and wanted. If hide() comes before the load
    // finishes, the banner stays hidden on arrival until show() is called.
    void refresh() {
        if (!m_alive.expired() && !m_destroyed)
            m_layer.setBannerVisible(m_id, m_loaded && m_wanted);
    }

    Alive m_alive;
    StandInFirstNetwork& m_network;
    AdLayer& m_layer;
    // Must stay declared before m_id: members initialise in declaration order, and m_id's
    // initialiser reads m_unitId after the constructor's parameter may have been moved from.
    std::string m_unitId;
    AdLayer::BannerId m_id;
    bool m_loaded = false;
    bool m_wanted = true;  // a loaded banner shows unless it was hidden
    bool m_destroyed = false;
};

}  // namespace

StandInFirstNetwork::StandInFirstNetwork(const NetworkBehaviour& behaviour, AdLayer& layer)
    : m_behaviour(behaviour),
      m_layer(layer),
      m_dice(behaviour.seed),
      m_generation(std::make_shared<int>(0)) {}

// Destroying a std::thread that is still joinable terminates the program, so the thread is waited
// for first.
StandInFirstNetwork::~StandInFirstNetwork() {
    joinInitialisation();
}

void StandInFirstNetwork::frame(double seconds) {
    // Joining first means that anything the initialisation thread posted is already queued for the
    // pump on the next line.
    joinInitialisation();
    m_executor.runPending();
    m_schedule.advance(seconds);
}

template <class Ad, class Made>
void StandInFirstNetwork::load(const std::string& unitId, LoadCompletion<Ad> done) {
    if (unitId.empty()) {
        // The error goes through the schedule like other results, and no dice roll is spent on an
        // empty id.
        m_schedule.after(0, [done] { done(nullptr, "Invalid ad unit id: it is empty."); });
        return;
    }
    const bool fills =
        m_dice.fills(isTestUnit(unitId) ? m_behaviour.testFillRate : m_behaviour.fillRate);
    // Converted to a weak pointer on purpose: a shared copy in the lambda would keep the
    // generation alive after it is replaced.
    Alive alive = m_generation;
    m_schedule.after(m_behaviour.loadLatency, [this, alive, unitId, fills, done] {
        if (fills)
            done(std::make_shared<Made>(alive, m_layer, unitId), "");
        else
            done(nullptr, m_behaviour.failureText);
    });
}

void StandInFirstNetwork::loadInterstitial(const std::string& unitId, const AdRequest&,
                                           LoadCompletion<InterstitialAd> done) {
    load<InterstitialAd, StandInInterstitial>(unitId, std::move(done));
}

void StandInFirstNetwork::loadRewarded(const std::string& unitId, const AdRequest&,
                                       LoadCompletion<RewardedAd> done) {
    load<RewardedAd, StandInRewarded>(unitId, std::move(done));
}

std::shared_ptr<BannerView> StandInFirstNetwork::createBanner(const std::string& unitId,
                                                              AdSize size, AdPosition position) {
    return std::make_shared<StandInBanner>(m_generation, *this, m_layer, unitId, size, position);
}

void StandInFirstNetwork::scheduleBannerLoad(const std::string& unitId,
                                             std::function<void(bool filled)> done) {
    // An empty id skips the dice and reports "not filled" after the normal latency, whereas load()
    // reports it with a zero delay and an error text.
    const bool fills = !unitId.empty() && m_dice.fills(isTestUnit(unitId) ? m_behaviour.testFillRate
                                                                          : m_behaviour.fillRate);
    m_schedule.after(m_behaviour.loadLatency, [done, fills] { done(fills); });
}

void StandInFirstNetwork::cancelPending() {
    // The thread must end before the queue is cleared, or it could still post work afterwards.
    joinInitialisation();
    m_executor.clear();
    m_schedule.clear();
    // Dropping the only shared owner expires the weak pointers held by existing ads and banners;
    // those made from now on get the new generation.
    m_generation = std::make_shared<int>(0);
}

}  // namespace cc::ads
