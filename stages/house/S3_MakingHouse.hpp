#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/Routine.hpp"
#include "platform/render/Sprite.hpp"

namespace game {

// The house stage's controller: the doors on every tap, the hint hand, the
// cheers, and each step's unlocking once the drag or the trigger reports a
// drop.
class S3_MakingHouse : public cc::Component {
public:
    static constexpr std::string_view typeName = "S3_MakingHouse";

    // Set in the scene file. FrezerDoor: 0 the open freezer, 1 the closed one.
    std::vector<cc::Sprite> FrezerDoor;
    cc::ObjectRef Bar1, Bar2;
    cc::ObjectRef SpriteRoofIcing1, SpriteRoofIcing2;
    // Entry 0 is not used.
    std::vector<cc::ObjectRef> MainObj;

    // Progress of the stage, shared with the drag and the house pieces; reset by start only.
    static inline int ObjectCount = 0;
    static inline int HandIndCount = 0;
    static inline int IcingBladeCount = 1;
    static inline int TrayPieceCount = 0;
    static inline int RoofIcingNo = 1;
    static inline int CandyCount = 0;
    static inline bool ObjectOnTable = false;

    void CheerSound();
    void DoorClosed();
    void HandIndicationShow();
    void ObjectsOnTable1();
    void BladeInBowl();
    void IcingOnBowl();
    void TrayOnTable();
    void IcerTubeOnTable();
    void IcingRoof();
    void CandyDraging();
    void NextRoofIcing();
    void EndSceen();

    static void reflect(cc::Reflect<S3_MakingHouse>& r);

protected:
    void start() override;
    void update() override;

private:
    // The drag starts the mirroring itself after the second candy.
    friend class S3_DragScript;

    void HouseBulid();
    cc::Routine BladeDrag();
    cc::Routine IcingDone();
    cc::Routine RoofIcing2();

    void openCupboard(int door);
    void openFreezer();
    void closeCupboards();
    void setFreezerSprite(int element);
    [[nodiscard]] cc::GameObject& mainObj(int entry) const;

    int cheerCount = 0;
};

}  // namespace game
