#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/render/Sprite.hpp"

namespace game {

// The decoration stage's controller, on "DecoreSceen": the rate pop-up, the
// door buttons, and the steps that S4_DecorDrag and S4_DecorCollider report
// back to, from the door icing to the end dialog.
class S4_DecorSceen : public cc::Component {
public:
    static constexpr std::string_view typeName = "S4_DecorSceen";

    // Progress of the stage, shared with its drag and trigger; reset by start only.
    static inline int HandIndCount = 0;
    static inline int WindowCount = 0;
    static inline int ObjectCount = 0;
    static inline int ConeStickCount = 0;
    static inline int DecorObjCount = 0;

    // Set in the scene file. FrezerDoor: 0 the open fridge, 1 the closed one.
    std::vector<cc::Sprite> FrezerDoor;
    cc::ObjectRef Bar1;
    // Elements 1 to 5 (MainObj) and 1 to 4 (DecorObj); element 0 is not used.
    std::vector<cc::ObjectRef> MainObj;
    std::vector<cc::ObjectRef> DecorObj;
    cc::ObjectRef RateUsPOP;

    // The store's app-details page and the app's package identifier.
    std::string storeAddress = "https://apps.example.org/store/apps/details";
    std::string packageId = "org.cookiecottage.game";
    // The store page waits behind the parent gate; off only for scripts and
    // tests that need the direct path.
    bool parentGate = true;

    void yesBtn();
    void NoBtn();
    void HandIndicationShow();
    void CheerSound();
    void DoorIcing();
    void WindowDragAdd();
    void StartDecoration();
    void DecorationOnTable();
    void DoorClosed();
    void ConeStickDrag();
    void DecorsDragAdd();
    void EndSceen();
    void RateUS();
    // The end dialog's camera: the finished house, without the dialog.
    void TakePicture();

    [[nodiscard]] std::string storePageUrl() const;

    // The controller of the running stage, found by its object's name.
    [[nodiscard]] static S4_DecorSceen& on(cc::Engine& engine);

    static void reflect(cc::Reflect<S4_DecorSceen>& r);

protected:
    void start() override;
    void update() override;

private:
    void doorButtons(cc::Vec3 point);
    void closeCupboards();
    void openCupboard(int door);

    int cheerCount = 0;
};

}  // namespace game
