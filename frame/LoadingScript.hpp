#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/render/ui/Image.hpp"

namespace game {

// The loading screen: a bar filled in two halves of 2 s, then a tap goes on
// to the scene stored in GameManager::sceneNumber.
class LoadingScript : public cc::Component {
public:
    static constexpr std::string_view typeName = "LoadingScript";

    cc::ComponentRef<cc::Image> fillBar;
    cc::ComponentRef<cc::Image> loading;
    cc::ComponentRef<cc::Image> loadingAd;
    cc::ComponentRef<cc::Image> TapToContinue;
    bool AllowLoad = false;
    static inline int sceneInd = 0;

    void FillBarFilling();
    void ComplateLoading();
    void OnPressedTapToContinue();

    static void reflect(cc::Reflect<LoadingScript>& r);

protected:
    void start() override;
};

}  // namespace game
