/*
 * Holds one node of the scene tree, storing only local placement. World values are not cached:
 * world() composes them through the parent chain on each call, and the world setters convert back
 * to local values. Changes of tree shape, active state or components call structureChanged(),
 * which tells users such as HierarchyList that their lists are stale. While an object is staged, a
 * new name, parent or active flag is only recorded, leaving the graph's name index, its root list
 * and the lifecycle alone.
 */
#include "platform/core/GameObject.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Core.hpp"

namespace cc {

namespace {

// The 2D part of a placement's map, used to go back from world to local.
Vec2 applyInverse(Vec2 worldOffset, float rotation, Vec3 scale) {
    // world() scales and then rotates, so the way back rotates first and divides after. With
    // rotation 180 and scale (1, 2), the offset (0, 4) becomes (0, -4) and then (0, -2). An axis
    // of scale 0 has no inverse and yields 0 instead of a division by zero.
    const Vec2 unrotated = rotate(worldOffset, -rotation);
    return {scale.x != 0 ? unrotated.x / scale.x : 0, scale.y != 0 ? unrotated.y / scale.y : 0};
}

float mirrorSign(Vec3 scale) {
    // Flipping both axes is a half turn, not a mirroring: (-1, -1) gives 1.
    return (scale.x * scale.y) < 0 ? -1.0f : 1.0f;
}

}  // namespace

GameObject::GameObject(Core& core, ObjectId id, std::uint64_t serial, std::string name)
    : m_core(&core), m_id(id), m_serial(serial), m_name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    if (name == m_name) return;
    // The old entry has to go while m_name still holds the name it was filed under.
    if (!m_staged) m_core->graph().unindexName(*this);
    m_name = std::move(name);
    if (!m_staged) m_core->graph().indexName(*this);
}

void GameObject::setActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    if (m_staged) return;
    refreshActive();
}

void GameObject::refreshActive() {
    const bool wanted = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    // Stopping here spares the whole subtree, as children depend on this object only through
    // m_activeInHierarchy.
    if (wanted == m_activeInHierarchy) return;
    m_activeInHierarchy = wanted;
    m_core->structureChanged();
    // Children first get their flag, then every component hears of it, in
    // hierarchy order.
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->refreshActive();
    // Indexed because a callback may attach components and so reallocate the vector.
    for (std::size_t i = 0; i < m_components.size(); ++i)
        m_core->lifecycle().refresh(*m_components[i]);
}

GameObject::Placement GameObject::world() const {
    if (!m_parent) return {m_localPosition, m_localRotation, m_localScale};
    const Placement p = m_parent->world();
    const Vec2 offset =
        rotate({p.scale.x * m_localPosition.x, p.scale.y * m_localPosition.y}, p.rotation);
    // Under a parent with scale (-1, 1) and rotation 30, a local rotation of 10 gives 30 - 10 =
    // 20; setRotation(20) returns to -1 * (20 - 30) = 10.
    return {{p.position.x + offset.x, p.position.y + offset.y, p.position.z + m_localPosition.z},
            p.rotation + mirrorSign(p.scale) * m_localRotation,
            scaleBy(p.scale, m_localScale)};
}

Vec3 GameObject::position() const {
    return world().position;
}

void GameObject::setPosition(Vec3 target) {
    m_localPosition = m_parent ? m_parent->inverseTransformPoint(target) : target;
}

float GameObject::rotation() const {
    return world().rotation;
}

void GameObject::setRotation(float worldDegrees) {
    if (!m_parent) {
        m_localRotation = worldDegrees;
        return;
    }
    const Placement p = m_parent->world();
    m_localRotation = mirrorSign(p.scale) * (worldDegrees - p.rotation);
}

Vec3 GameObject::lossyScale() const {
    return world().scale;
}

bool GameObject::mirrored() const {
    const Vec3 s = lossyScale();
    return s.x * s.y < 0;
}

Vec3 GameObject::transformPoint(Vec3 local) const {
    const Placement p = world();
    const Vec2 offset = rotate({p.scale.x * local.x, p.scale.y * local.y}, p.rotation);
    return {p.position.x + offset.x, p.position.y + offset.y, p.position.z + local.z};
}

Vec3 GameObject::inverseTransformPoint(Vec3 target) const {
    const Placement p = world();
    const Vec2 local =
        applyInverse({target.x - p.position.x, target.y - p.position.y}, p.rotation, p.scale);
    return {local.x, local.y, target.z - p.position.z};
}

void GameObject::setParent(GameObject* parent, bool keepWorldPlacement) {
    if (parent == m_parent) return;
    // The walk starts at the new parent itself, so parenting an object to itself throws too,
    // before anything has changed.
    for (GameObject* p = parent; p; p = p->m_parent)
        if (p == this)
            throw std::logic_error("cannot parent \"" + m_name + "\" under its own child");
    // Taken now because world() follows m_parent, which is about to change.
    const Placement before = world();
    SceneGraph& graph = m_core->graph();
    m_core->structureChanged();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else if (!m_staged) {
        graph.detachRoot(*this);
    }
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
        // The object takes over its new parent's persistence, whether gained or lost; one that
        // becomes a root keeps what it had.
        m_persistent = parent->persistent();
    } else if (!m_staged) {
        graph.attachRoot(*this);
    }
    if (keepWorldPlacement) {
        if (parent) {
            // Solves world() for the local values: a world scale of 6 under a parent scale of 2
            // becomes 3.
            const Placement p = parent->world();
            m_localPosition = parent->inverseTransformPoint(before.position);
            m_localRotation = mirrorSign(p.scale) * (before.rotation - p.rotation);
            m_localScale = {p.scale.x != 0 ? before.scale.x / p.scale.x : 0,
                            p.scale.y != 0 ? before.scale.y / p.scale.y : 0,
                            p.scale.z != 0 ? before.scale.z / p.scale.z : 0};
        } else {
            m_localPosition = before.position;
            m_localRotation = before.rotation;
            m_localScale = before.scale;
        }
    }
    if (!m_staged) refreshActive();
}

GameObject& GameObject::child(int index) const {
    if (index < 0 || index >= childCount())
        throw MissingObject("\"" + m_name + "\" has no child " + std::to_string(index));
    return *m_children[static_cast<std::size_t>(index)];
}

int GameObject::siblingIndex() const {
    if (!m_parent) return 0;
    const auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void GameObject::setSiblingIndex(int index) {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    m_core->structureChanged();
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the erase, so too large an index means last: moving A in [A, B, C] to 5 leaves
    // [B, C], clamps to 2 and gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return *o;
}

std::string GameObject::path() const {
    return m_parent ? m_parent->path() + "/" + m_name : m_name;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.m_object = this;
    c.m_type = m_core->types().byType(typeid(c));
    c.m_id = {m_id, m_core->graph().m_nextComponentSerial++};
    m_components.push_back(std::move(component));
    m_core->structureChanged();
    if (m_staged) return c;  // a scene being loaded runs attach hooks and lifecycle as a whole
    // Hooks run before refresh(), hence before awake. m_type is null when the registry does not
    // know the type.
    if (c.m_type)
        for (const auto& hook : c.m_type->onAttach) hook(*this);
    m_core->lifecycle().refresh(c);
    return c;
}

void GameObject::destroy() {
    if (m_destroyed) return;
    m_core->structureChanged();
    // Marks the subtree at once, so refresh() skips its components from now on and a later
    // destroy() on a child returns early.
    markDestroyed();
    m_core->graph().queueDestroy(*this);
}

void GameObject::markDestroyed() {
    m_destroyed = true;
    for (GameObject* child : m_children) child->markDestroyed();
}

void GameObject::markPersistent() {
    GameObject& r = root();
    if (r.m_persistent) return;
    m_core->graph().makePersistent(r);
}

bool GameObject::persistent() const {
    return m_persistent;
}

std::string GameObject::typeNameOf(const std::type_info& type) const {
    const TypeInfo* info = m_core->types().byType(type);
    return info ? info->name : std::string("component");
}

}  // namespace cc
