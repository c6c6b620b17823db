/*
 * Carries an object from press to release on behalf of the stage components built on it. A press
 * raises the sorting order, each move records how far the object has been from its start, and a
 * release runs the stage's checks once more before anything is dropped. During that last run
 * m_lettingGo is set, which switches the reach tests from a fixed distance to takenOnLetGo, so one
 * takeIfAtPlace serves both phases. A placement removes the component, and the release path reads
 * removed() to learn of it.
 */
#include "frame/StageDrag.hpp"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "frame/IdleHint.hpp"
#include "frame/LetGoReach.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Names.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/ui/Image.hpp"
#include "platform/tween/Tweens.hpp"

namespace game {

namespace {
constexpr int kCarriedSortingOrder = 20;
// Counts only while the piece is carried; at the let-go reaches() ignores it.
constexpr float kPlaceDistance = 0.5f;
// Shared by the jump and the turn of a placement, so the turn handed back to the stage ends
// together with the jump.
constexpr float kSnapTime = 0.5f;
}  // namespace

// Compares whole names, so with the stem "Obj" and the range 1 to 3 an object called "Obj2" gives
// 2 and "Obj4" gives nothing. The default range, 1 to 0, is empty: such rules have no numbered
// pieces and the numbered steps below do nothing.
std::optional<int> StageDrag::pieceNumber() const {
    for (int n = m_rules.firstPiece; n <= m_rules.lastPiece; ++n)
        if (object().name() == cc::numbered(m_rules.pieceStem, n)) return n;
    return std::nullopt;
}

// Home is recorded before stageStart, so a stage that moves or scales the object there does not
// shift what the carried distance and the drop scale are measured against.
void StageDrag::start() {
    StartPosition = object().position();
    StartScale = object().localScale();
    stageStart();
}

void StageDrag::onActionDown() {
    m_carried = 0;
    pickUpPrelude();
    liftPiece();
    stagePointerDown();
}

void StageDrag::onActionMove() {
    const cc::Vec3 at = object().position();
    // Keeps the farthest point, not the present one: out to 3 and back to 1 still counts as 3.
    // Both z values are zeroed so that depth adds no distance.
    m_carried =
        std::max(m_carried, cc::distance({at.x, at.y, 0}, {StartPosition.x, StartPosition.y, 0}));
    stagePointerDrag();
}

void StageDrag::onActionUp() {
    // Cleared before the checks, since both takeIfAtPlace and stagePointerUp may set it.
    m_tookAStep = false;
    // A placed piece must skip the drop: dropPiece would kill the tweens that snap it and scale it
    // back to StartScale.
    if (takeOnLetGo()) return;
    dropPiece();
    stagePointerUp();
    if (!m_tookAStep) answerMiss();
}

bool StageDrag::takeOnLetGo() {
    // Clears the flag on every way out, including an exception such as the logic_error of
    // placeOnShadow. A flag left set would make later carried checks use the let-go reach.
    struct LettingGo {
        bool& flag;
        explicit LettingGo(bool& f) : flag(f) { flag = true; }
        ~LettingGo() { flag = false; }
        LettingGo(const LettingGo&) = delete;
        LettingGo& operator=(const LettingGo&) = delete;
    } lettingGo(m_lettingGo);
    takeIfAtPlace();
    // Every placement takes this component away, by itself or by the target.
    return removed();
}

void StageDrag::answerMiss() {
    const std::optional<cc::Vec3> place = placeOf();
    // An object with no place, or one hardly moved, was not aimed anywhere, so it gets a plain
    // sound and no hint. Testing the place first also makes the dereference below valid.
    if (!place || m_carried < kCarriedAway) {
        cc::playSound(core(), "Upsound");
        return;
    }
    cc::playSound(core(), "TryAgain");
    if (IdleHint* hint = IdleHint::in(core())) hint->remindOf(object(), *place);
}

std::optional<cc::Vec3> StageDrag::placeOf() const {
    const std::optional<int> n = pieceNumber();
    if (!n) return std::nullopt;
    const cc::GameObject* shadow = core().graph().find(cc::numbered(m_rules.shadowStem, *n));
    if (!shadow) return std::nullopt;
    return shadow->position();
}

std::vector<cc::Vec3> StageDrag::otherOpenPlaces() const {
    std::vector<cc::Vec3> places;
    addOpenPlaces(places, m_rules.pieceStem, m_rules.shadowStem, m_rules.firstPiece,
                  m_rules.lastPiece);
    return places;
}

// Appends without clearing, so a stage can gather several rows in one list. In a row of 1 to 3,
// with piece 2 in hand and piece 1 placed, only place 3 is considered.
void StageDrag::addOpenPlaces(std::vector<cc::Vec3>& places, std::string_view itemStem,
                              std::string_view placeStem, int first, int last) const {
    for (int n = first; n <= last; ++n) {
        const cc::GameObject* item = core().graph().find(cc::numbered(itemStem, n));
        if (!item || item == &object() || !item->activeInHierarchy()) continue;
        const auto* drag = item->get<StageDrag>();
        const auto* box = item->get<cc::Collider>();
        // A placed piece has lost both its drag and its box collider in removeSelfAndCollider, and
        // so drops out here.
        if (!drag || !drag->isActiveAndEnabled() || !box || !box->enabled()) continue;
        // A place the child cannot see is no place to be told "not there" about.
        const cc::GameObject* place = core().graph().find(cc::numbered(placeStem, n));
        const auto* picture = place ? place->get<cc::SpriteRenderer>() : nullptr;
        if (picture && picture->enabled() && picture->color.a > 0 && place->activeInHierarchy())
            places.push_back(place->position());
    }
}

std::optional<cc::Vec3> StageDrag::positionOf(std::string_view name) const {
    if (const cc::GameObject* found = core().graph().find(name)) return found->position();
    return std::nullopt;
}

std::optional<cc::Vec3> StageDrag::middleOf(const cc::GameObject& target) {
    const auto* box = target.get<cc::Collider>();
    if (!box) return std::nullopt;
    const std::optional<cc::Bounds> bounds = box->bounds();
    if (!bounds) return std::nullopt;
    return bounds->center();
}

bool StageDrag::reaches(cc::Vec3 place, float onPlace) const {
    const cc::Vec3 at = object().position();
    // The limit is inclusive: at exactly 0.5 from the place, a piece with onPlace 0.5 is taken.
    if (!m_lettingGo) return cc::distance(at, place) <= onPlace;
    return takenOnLetGo(LetGo{at, place, m_carried, otherOpenPlaces()});
}

bool StageDrag::reaches(const cc::GameObject& place, float onPlace) const {
    return reaches(place.position(), onPlace);
}

// While carried, the distance is measured in the parent's space, so under a parent scaled by 2 an
// onPlace of 0.5 spans 1 world unit. The let-go reach works on world positions, hence the
// conversion.
bool StageDrag::reachesLocal(cc::Vec3 place, float onPlace) const {
    if (!m_lettingGo) return cc::distance(object().localPosition(), place) <= onPlace;
    const cc::GameObject* parent = object().parent();
    return reaches(parent ? parent->transformPoint(place) : place, onPlace);
}

void StageDrag::offerTo(cc::GameObject& target) {
    // Does nothing while the object is carried, so a stage may call it from a check that runs in
    // both phases.
    if (!m_lettingGo || !target.activeInHierarchy()) return;
    const auto* trigger = target.get<cc::Collider>();
    const std::optional<cc::Vec3> middle =
        trigger && trigger->enabled() ? middleOf(target) : std::nullopt;
    if (!middle || !takenOnLetGo(LetGo{object().position(), *middle, m_carried, otherOpenPlaces()}))
        return;
    // By index: a trigger's work may add components to its object.
    for (std::size_t i = 0; i < target.components().size() && !removed(); ++i) {
        cc::Component& c = *target.components()[i];
        if (!c.removed() && c.isActiveAndEnabled()) c.triggerEnter(object());
    }
}

// The old order must be saved before it is overwritten. Dropping does not restore it here, so a
// press made while the order is still 20 saves 20.
void StageDrag::pickUpPrelude() {
    auto& sprite = object().component<cc::SpriteRenderer>();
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
    // A drop may still be shrinking the piece: pressed again 0.1 into a 0.3 drop, it would
    // otherwise have two scale tweens pulling in opposite directions.
    engine().tweens().kill(object());
    engine().tweens().scale(object(), shadow.localScale(), m_rules.liftTime).ease(cc::Ease::Linear);
    shadow.component<cc::SpriteRenderer>().setEnabled(true);
}

// Undoes liftPiece only: size and shadow go back, while the position is left alone.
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
    if (!reaches(shadow, kPlaceDistance)) return std::nullopt;
    // Checked only once the piece is in reach, so incomplete rules show up at the first placement
    // and not at start.
    if (!m_rules.placementCounter || !m_rules.cheer)
        throw std::logic_error(typeName() + " has no placement counter or cheer in its rules");

    // Everything the placement touches is looked up before anything changes,
    // and the tick also while its checklist is still hidden: a placement is
    // never left half done, counted but not snapped.
    auto& shadowSprite = shadow.component<cc::SpriteRenderer>();
    auto& tick = tickOf(*n);
    cc::GameObject& controller = find(m_rules.controllerObject);
    cc::GameObject& sparkle = find(m_rules.sparkle);

    int& counter = *m_rules.placementCounter;
    // Raised before the sorting order is worked out: with CounterPlusSix the first piece gets 1 +
    // 6 = 7 and the second 8, which draws above it.
    ++counter;
    log("On Table" + std::to_string(counter));

    shadowSprite.setEnabled(false);
    tick.setEnabled(true);

    object().component<cc::SpriteRenderer>().sortingOrder =
        m_rules.placedSorting == PlacedSorting::CounterPlusSix ? counter + 6
                                                               : shadowSprite.sortingOrder;

    m_rules.cheer(controller);
    cc::playSound(core(), "DropSound2");

    const cc::Vec3 target = shadow.position();
    sparkle.setPosition({target.x, target.y + 0.3f, 0});
    sparkle.component<cc::ParticleEffect>().play();

    // Unlike lift and drop, nothing is killed first, which leaves an unfinished lift to grow on to
    // the shadow's size.
    engine().tweens().jump(object(), target, 0.5f, 1, kSnapTime).ease(cc::Ease::Linear);
    cc::TweenHandle turn = engine().tweens().rotate(object(), shadow.rotation(), kSnapTime);
    turn.ease(cc::Ease::Linear);

    removeSelfAndCollider();
    return turn;
}

cc::Image& StageDrag::tickOf(int n) const {
    const std::string name = cc::numbered("tick", n);
    // The quick lookup by name comes first; the walk below, depth first from each scene root, is
    // for a tick that lookup does not return.
    if (cc::GameObject* shown = core().graph().find(name)) return shown->component<cc::Image>();
    const std::function<cc::GameObject*(cc::GameObject&)> under =
        [&](cc::GameObject& o) -> cc::GameObject* {
        if (o.name() == name && !o.destroyed()) return &o;
        for (cc::GameObject* child : o.children())
            if (cc::GameObject* found = under(*child)) return found;
        return nullptr;
    };
    for (cc::GameObject* root : core().graph().sceneRoots())
        if (cc::GameObject* hidden = under(*root)) return hidden->component<cc::Image>();
    throw cc::MissingObject::named(name);
}

// Without the collider and the drag the piece no longer counts as open in addOpenPlaces, and
// removed() tells takeOnLetGo that it was placed.
void StageDrag::removeSelfAndCollider() {
    object().remove<cc::BoxCollider2D>();
    destroy();
}

}  // namespace game
