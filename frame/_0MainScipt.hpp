#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/core/Reflect.hpp"

namespace game {

// The main menu: starts the ad services, goes to the kitchen through the
// loading screen, opens the store page, shows the privacy notice and an exit
// dialog on the back key.
class _0MainScipt : public cc::Component {
public:
    static constexpr std::string_view typeName = "_0MainScipt";

    cc::ObjectRef PlayBtn;
    cc::ObjectRef RateUsbtn;
    cc::ObjectRef PrivacyBtn;
    cc::ObjectRef PolicyImage;
    cc::ObjectRef ExitBox;
    // True while a privacy notice is shown; kept across scene loads.
    static inline bool PolicyOn = false;

    // The store's app-details page and the app's package identifier.
    std::string storeAddress = "https://apps.example.org/store/apps/details";
    std::string packageId = "org.cookiecottage.game";
    // The store page waits behind the parent gate; off only for scripts and
    // tests that need the direct path.
    bool parentGate = true;

    void PlayBtnPressed();
    void RateUs();
    void PrivacyPolicyBtn();
    void PolicyOk();
    void NoBtn();
    void yesBtn();
    void showBanners();
    void ShowBanner();

    [[nodiscard]] std::string storePageUrl() const;
    // The start of the stage a child reached, until the game was played to its end.
    [[nodiscard]] int playStartsAt();

    static void reflect(cc::Reflect<_0MainScipt>& r);

protected:
    void start() override;
    void update() override;

private:
    void openExitDialog();
    // The play button stays as it is; rate and privacy are switched off or on.
    void setMenuButtons(bool responsive);
};

}  // namespace game
