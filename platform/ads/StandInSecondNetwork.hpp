#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdLayer.hpp"
#include "platform/ads/AdSettings.hpp"
#include "platform/ads/SecondNetwork.hpp"
#include "platform/ads/StandInSchedule.hpp"

namespace cc::ads {

// The second network without a network. A placement whose identifier names
// "Rewarded" shows as a rewarded video (skippable, paid at its end); any
// other as an interstitial. Listener calls come from frame(), on the main thread.
class StandInSecondNetwork final : public SecondNetwork {
public:
    StandInSecondNetwork(const NetworkBehaviour& behaviour, AdLayer& layer);

    void setMetaData(const MetaData& metaData) override;
    void initialise(const std::string& gameId, bool testMode,
                    InitializationListener& listener) override;
    [[nodiscard]] bool isInitialised() const override { return m_initialised; }
    void load(const std::string& placementId, LoadListener& listener) override;
    void show(const std::string& placementId, ShowListener& listener) override;
    void forgetListeners() override;

    void frame(double seconds) override { m_schedule.advance(seconds); }

    // What was sent, in order (tests, diagnostics).
    [[nodiscard]] const std::vector<MetaData>& metaDataSent() const { return m_metaData; }
    [[nodiscard]] bool isLoaded(const std::string& placementId) const {
        return m_loaded.count(placementId) > 0;
    }

private:
    [[nodiscard]] bool current(int generation) const { return generation == m_generation; }

    NetworkBehaviour m_behaviour;
    AdLayer& m_layer;
    StandInSchedule m_schedule;
    FillDice m_dice;
    std::vector<MetaData> m_metaData;
    std::set<std::string> m_loaded;
    bool m_initialised = false;
    bool m_initialising = false;
    bool m_testMode = false;
    int m_generation = 0;
};

}  // namespace cc::ads
