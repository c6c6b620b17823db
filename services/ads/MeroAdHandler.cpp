#include "services/ads/MeroAdHandler.hpp"

namespace game {

void MeroAdHandler::initializeSDK(bool) {}
void MeroAdHandler::showMREC() {}
void MeroAdHandler::hideMREC() {}
void MeroAdHandler::showSuccessInterstitial() {}

}  // namespace game
