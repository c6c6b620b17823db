/*
 * Gives the stages' draggable pieces their common behaviour on top of DragGesture: lifting,
 * dropping and snapping onto a matching shadow. A piece is tied to its shadow and its checklist
 * tick by the number in its object name, and m_rules supplies the name stems, times, counter and
 * cheer. The pointer handlers do the shared step first and then call the stage's hook. Placing is
 * a separate step that reports through its return value whether it happened.
 */
#include "frame/StageDrag.hpp"

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Names.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/ui/Image.hpp"
#include "platform/tween/Tweens.hpp"

namespace game {

namespace {
constexpr int kCarriedSortingOrder = 20;
constexpr float kPlaceDistance = 0.5f;
constexpr float kSnapTime = 0.5f;
}  // namespace

// Tries each number from firstPiece to lastPiece against the object's name. An object that matches
// none is no numbered piece, and lifting, dropping and placing then do nothing.
std::optional<int> StageDrag::pieceNumber() const {
    for (int n = m_rules.firstPiece; n <= m_rules.lastPiece; ++n)
        if (object().name() == cc::numbered(m_rules.pieceStem, n)) return n;
    return std::nullopt;
}

void StageDrag::start() {
    // Recorded before stageStart, so the stage's own setup can use or change them; dropPiece
    // scales back to StartScale.
    StartPosition = object().position();
    StartScale = object().localScale();
    stageStart();
}

void StageDrag::onActionDown() {
    pickUpPrelude();
    liftPiece();
    stagePointerDown();
}

void StageDrag::onActionMove() {
    stagePointerDrag();
}

void StageDrag::onActionUp() {
    // Must come before the stage's hook: dropPiece kills the object's tweens, and would stop the
    // snap if a placement had already begun.
    dropPiece();
    stagePointerUp();
}

void StageDrag::pickUpPrelude() {
    auto& sprite = object().component<cc::SpriteRenderer>();
    // Both branches do the same work and differ only in whether the sound comes first. In each,
    // SortingNo is read before the sprite goes to 20, or the piece's own order would be lost.
    if (m_rules.soundBeforeSorting) {
        cc::playSound(core(), "DragSound1");
        SortingNo = sprite.sortingOrder;
        sprite.sortingOrder = kCarriedSortingOrder;
    } else {
        SortingNo = sprite.sortingOrder;
        sprite.sortingOrder = kCarriedSortingOrder;
        cc::playSound(core(), "DragSound1");
    }
}

void StageDrag::liftPiece() {
    const std::optional<int> n = pieceNumber();
    if (!n) return;
    cc::GameObject& shadow = find(cc::numbered(m_rules.shadowStem, *n));
    // A quick pick-up can come while the last drop is still scaling; without the kill two tweens
    // would pull at the same scale.
    engine().tweens().kill(object());
    // The piece takes the shadow's scale while carried, so it already has the size it will have in
    // place.
    engine().tweens().scale(object(), shadow.localScale(), m_rules.liftTime).ease(cc::Ease::Linear);
    shadow.component<cc::SpriteRenderer>().setEnabled(true);
}

void StageDrag::dropPiece() {
    const std::optional<int> n = pieceNumber();
    if (!n) return;
    cc::GameObject& shadow = find(cc::numbered(m_rules.shadowStem, *n));
    engine().tweens().kill(object());
    engine().tweens().scale(object(), StartScale, m_rules.dropTime).ease(cc::Ease::Linear);
    shadow.component<cc::SpriteRenderer>().setEnabled(false);
}

std::optional<cc::TweenHandle> StageDrag::placeOnShadow() {
    const std::optional<int> n = pieceNumber();
    if (!n) return std::nullopt;
    cc::GameObject& shadow = find(cc::numbered(m_rules.shadowStem, *n));
    // A piece exactly 0.5 away still counts as placed.
    if (cc::distance(object().position(), shadow.position()) > kPlaceDistance) return std::nullopt;
    if (!m_rules.placementCounter || !m_rules.cheer)
        throw std::logic_error(typeName() + " has no placement counter or cheer in its rules");

    // Everything the placement touches is looked up before anything changes,
    // and the tick also while its checklist is still hidden: a placement is
    // never left half done, counted but not snapped.
    auto& shadowSprite = shadow.component<cc::SpriteRenderer>();
    auto& tick = tickOf(*n);
    cc::GameObject& controller = find(m_rules.controllerObject);
    cc::GameObject& sparkle = find(m_rules.sparkle);

    // A reference into the stage's own counter, so the increment is seen there.
    int& counter = *m_rules.placementCounter;
    ++counter;
    log("On Table" + std::to_string(counter));

    shadowSprite.setEnabled(false);
    tick.setEnabled(true);

    // The counter has already gone up: from 0, the first piece gets order 7 and the second 8, so
    // later pieces lie over earlier ones. Otherwise the piece takes its shadow's order.
    object().component<cc::SpriteRenderer>().sortingOrder =
        m_rules.placedSorting == PlacedSorting::CounterPlusSix ? counter + 6
                                                               : shadowSprite.sortingOrder;

    m_rules.cheer(controller);
    cc::playSound(core(), "DropSound2");

    const cc::Vec3 target = shadow.position();
    sparkle.setPosition({target.x, target.y + 0.3f, 0});
    sparkle.component<cc::ParticleEffect>().play();

    engine().tweens().jump(object(), target, 0.5f, 1, kSnapTime).ease(cc::Ease::Linear);
    // The turn lasts as long as the jump, so a caller can use the returned handle to act when the
    // piece lands.
    cc::TweenHandle turn = engine().tweens().rotate(object(), shadow.rotation(), kSnapTime);
    turn.ease(cc::Ease::Linear);

    // Without its collider and this component the piece cannot be picked up again and counted
    // twice.
    removeSelfAndCollider();
    return turn;
}

cc::Image& StageDrag::tickOf(int n) const {
    const std::string name = cc::numbered("tick", n);
    // The quick lookup comes first; the walk below is for a tick it does not find because its
    // checklist is hidden.
    if (cc::GameObject* shown = core().graph().find(name)) return shown->component<cc::Image>();
    // A std::function, since the lambda has to call itself by name. It goes depth first, tests a
    // parent before its children and skips objects already destroyed.
    const std::function<cc::GameObject*(cc::GameObject&)> under =
        [&](cc::GameObject& o) -> cc::GameObject* {
        if (o.name() == name && !o.destroyed()) return &o;
        for (cc::GameObject* child : o.children())
            if (cc::GameObject* found = under(*child)) return found;
        return nullptr;
    };
    for (cc::GameObject* root : core().graph().sceneRoots())
        if (cc::GameObject* hidden = under(*root)) return hidden->component<cc::Image>();
    // placeOnShadow calls this before it touches the counter, so a missing tick stops the
    // placement with nothing changed.
    throw cc::MissingObject::named(name);
}

void StageDrag::removeSelfAndCollider() {
    // The object itself stays in the scene with its sprite; only its collider and this component
    // go.
    object().remove<cc::BoxCollider2D>();
    destroy();
}

}  // namespace game
