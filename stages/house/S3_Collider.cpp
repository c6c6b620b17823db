/*
 * Completes the drop of a tray piece: only the piece numbered by TrayPieceCount is taken, then
 * stripped of its drag and collider before the controller unlocks the next.
 */
#include "stages/house/S3_Collider.hpp"

#include <string>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Names.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "stages/house/S3_DragScript.hpp"
#include "stages/house/S3_MakingHouse.hpp"

namespace game {

void S3_Collider::triggerEnter(cc::GameObject& other) {
    // Copied first, because TrayOnTable at the end moves the count on while the names here still
    // need the old number.
    const int n = S3_MakingHouse::TrayPieceCount;
    if (other.name() != cc::numbered("TrayPiece", n)) return;
    log("Show " + std::to_string(n));
    S3_MakingHouse& stage = find("Making House").component<S3_MakingHouse>();
    stage.CheerSound();
    cc::playSound(core(), "DropSound4");
    find("Show5").component<cc::ParticleEffect>().play();
    find(cc::numbered("HousePiece", n)).component<cc::SpriteRenderer>().color = {1, 1, 1, 1};
    other.component<cc::SpriteRenderer>().setEnabled(false);
    other.remove<S3_DragScript>();
    other.remove<cc::BoxCollider2D>();
    stage.TrayOnTable();
}

}  // namespace game
