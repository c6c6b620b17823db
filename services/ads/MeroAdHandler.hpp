#pragma once

namespace game {

// Placeholder for the ad facade so that the frame builds on its own; the ad
// branch brings the real one.
class MeroAdHandler {
public:
    static void initializeSDK(bool consent);
    static void showMREC();
    static void hideMREC();
    static void showSuccessInterstitial();
};

}  // namespace game
