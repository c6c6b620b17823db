/*
 * Takes the decoration in play while it is still carried: the shadow with the current number is
 * turned fully white and stays as the placed picture, and the carried sprite is hidden. The stage
 * then hands out the next decoration or ends.
 */
#include "stages/decor/S4_DecorCollider.hpp"

#include <string>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Names.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "stages/decor/S4_DecorDrag.hpp"
#include "stages/decor/S4_DecorSceen.hpp"

namespace game {

using Stage = S4_DecorSceen;

void S4_DecorCollider::triggerEnter(cc::GameObject& other) {
    if (other.tag() != "Decorations") return;
    log("Show " + std::to_string(Stage::DecorObjCount));
    find(cc::numbered("DecorShadow", Stage::DecorObjCount)).component<cc::SpriteRenderer>().color =
        {1, 1, 1, 1};
    other.component<cc::SpriteRenderer>().setEnabled(false);

    Stage& stage = Stage::on(engine());
    stage.CheerSound();
    cc::playSound(core(), "DropSound3");
    find("Show2").component<cc::ParticleEffect>().play();

    destroy();
    object().remove<cc::Rigidbody2D>();
    object().remove<cc::BoxCollider2D>();
    other.remove<S4_DecorDrag>();
    other.remove<cc::BoxCollider2D>();

    // DecorObjCount still belongs to the decoration just taken, as DecorsDragAdd raises it: 1 to 3
    // lead on to the next, 4 ends.
    if (Stage::DecorObjCount == 4)
        stage.EndSceen();
    else
        stage.DecorsDragAdd();
}

}  // namespace game
