/*
 * Keeps scene objects in reusable slots and hands out ids that stop resolving once the slot is
 * freed. Objects are either created live or staged first and then committed, which puts them in
 * the name index and a root list. Destruction is queued by id and carried out in flushDestroyed():
 * components are retired and their timeline work cancelled before any memory goes. Code that
 * changes the set of live objects or the root lists also calls structureChanged(), so that lists
 * built from the graph get rebuilt.
 */
#include "platform/core/SceneGraph.hpp"

#include <algorithm>

#include "platform/core/Core.hpp"

namespace cc {

SceneGraph::SceneGraph(Core& core) : m_core(core) {}

SceneGraph::~SceneGraph() = default;

GameObject& SceneGraph::allocate(std::string name) {
    std::uint32_t index;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        // Growing the vector moves only the owning pointers, so references to existing objects
        // stay valid.
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.object = std::make_unique<GameObject>(m_core, ObjectId{index, slot.generation},
                                               m_nextSerial++, std::move(name));
    // Staged objects are counted too; freeSubtree() takes them off again.
    ++m_liveCount;
    return *slot.object;
}

GameObject& SceneGraph::createStaged(std::string name) {
    return allocate(std::move(name));
}

GameObject& SceneGraph::create(std::string name, GameObject* parent) {
    GameObject& o = allocate(std::move(name));
    o.m_staged = false;
    m_core.structureChanged();
    indexName(o);
    // A child is reached through its parent and takes over its persistence, so only a parentless
    // object goes into a root list.
    if (parent) {
        o.m_parent = parent;
        o.m_persistent = parent->m_persistent;
        parent->m_children.push_back(&o);
    } else {
        m_sceneRoots.push_back(&o);
    }
    o.refreshActive();
    return o;
}

void SceneGraph::commit(const std::vector<GameObject*>& roots) {
    m_core.structureChanged();
    for (GameObject* root : roots) {
        // From here on the object can be found by name, and freeing it must also remove it from
        // the index.
        auto live = [this](GameObject& o) {
            o.m_staged = false;
            indexName(o);
        };
        walk(*root, live);
        // A root the scene file marks persistent joins the persistent set.
        (root->m_persistent ? m_persistentRoots : m_sceneRoots).push_back(root);
    }
    // Active flags are settled before any lifecycle call of the scene.
    for (GameObject* root : roots) {
        // walk() visits a parent before its children, so the parent's flag is already final when a
        // child reads it.
        auto settle = [](GameObject& o) {
            o.m_activeInHierarchy =
                o.m_activeSelf && (!o.m_parent || o.m_parent->m_activeInHierarchy);
        };
        walk(*root, settle);
    }
}

void SceneGraph::discard(const std::vector<GameObject*>& roots) {
    // Staged objects were never indexed or listed as roots, so freeing the memory is all there is
    // to undo.
    for (GameObject* root : roots) freeSubtree(*root);
}

GameObject* SceneGraph::get(ObjectId id) const {
    if (id.index >= m_slots.size()) return nullptr;
    const Slot& slot = m_slots[id.index];
    // Freeing a slot raises its generation: after the object with id {4, 1} is freed, slot 4 may
    // hold {4, 2}, and the old id gives null.
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

Component* SceneGraph::resolve(ComponentId id) const {
    GameObject* o = get(id.object);
    if (!o) return nullptr;
    // The serial tells components of one object apart, so a removed one is not mistaken for
    // another on the same object.
    for (const auto& c : o->components())
        if (c->id().serial == id.serial) return c.get();
    return nullptr;
}

GameObject* SceneGraph::find(std::string_view name) const {
    auto it = m_byName.find(name);
    if (it == m_byName.end()) return nullptr;
    // The bucket is in creation order, so the oldest active object wins; inactive ones are passed
    // over.
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> SceneGraph::findAll(std::string_view name) const {
    std::vector<GameObject*> found;
    auto it = m_byName.find(name);
    if (it == m_byName.end()) return found;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) found.push_back(o);
    return found;
}

void SceneGraph::indexName(GameObject& object) {
    auto& bucket = m_byName[object.name()];
    // Keep creation order, so that the first of several same-named objects is stable.
    auto at =
        std::upper_bound(bucket.begin(), bucket.end(), &object,
                         [](GameObject* a, GameObject* b) { return a->serial() < b->serial(); });
    bucket.insert(at, &object);
}

void SceneGraph::unindexName(GameObject& object) {
    auto it = m_byName.find(object.name());
    if (it == m_byName.end()) return;
    auto& bucket = it->second;
    bucket.erase(std::remove(bucket.begin(), bucket.end(), &object), bucket.end());
    // Dropping empty buckets keeps names no longer in use from piling up in the map.
    if (bucket.empty()) m_byName.erase(it);
}

void SceneGraph::detachRoot(GameObject& object) {
    m_core.structureChanged();
    auto& roots = object.m_persistent ? m_persistentRoots : m_sceneRoots;
    roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
}

void SceneGraph::attachRoot(GameObject& object) {
    m_core.structureChanged();
    (object.m_persistent ? m_persistentRoots : m_sceneRoots).push_back(&object);
}

void SceneGraph::makePersistent(GameObject& root) {
    if (root.m_parent || root.m_persistent) return;
    m_core.structureChanged();
    // Must come before the marking, because detachRoot() picks the list by the persistent flag. A
    // staged root is in no list yet; commit() places it by that flag.
    if (!root.m_staged) detachRoot(root);
    auto mark = [](GameObject& o) { o.m_persistent = true; };
    walk(root, mark);
    if (!root.m_staged) m_persistentRoots.push_back(&root);
}

void SceneGraph::queueDestroy(GameObject& object) {
    // Storing the id rather than a pointer makes a repeated request harmless: the second lookup
    // finds nothing.
    m_destroyQueue.push_back(object.id());
}

void SceneGraph::queueRemove(Component& component) {
    m_removeQueue.push_back(component.id());
}

void SceneGraph::flushDestroyed() {
    // Retiring may queue more (an onDestroy that destroys another object).
    while (!m_removeQueue.empty() || !m_destroyQueue.empty()) {
        // Taking the queue into a local vector lets retire() queue more without disturbing this
        // loop; the outer loop picks those up.
        std::vector<ComponentId> removals;
        removals.swap(m_removeQueue);
        for (ComponentId id : removals) {
            Component* c = resolve(id);
            if (!c) continue;
            GameObject& o = c->object();
            // Retire and cancel while the component still exists; the erase below destroys it.
            m_core.lifecycle().retire(*c);
            m_core.timeline().cancelOwner(id);
            auto& list = o.m_components;
            m_core.structureChanged();
            list.erase(std::find_if(list.begin(), list.end(),
                                    [c](const auto& p) { return p.get() == c; }));
        }
        std::vector<ObjectId> destroys;
        destroys.swap(m_destroyQueue);
        for (ObjectId id : destroys)
            if (GameObject* o = get(id)) destroyNow(*o);
    }
}

void SceneGraph::destroyNow(GameObject& object) {
    object.m_destroyed = true;
    // The whole subtree is retired before any of it is freed, so the callbacks run while the
    // objects are still in memory.
    auto retire = [this](GameObject& o) {
        o.m_destroyed = true;
        for (const auto& c : o.m_components) {
            m_core.lifecycle().retire(*c);
            m_core.timeline().cancelOwner(c->id());
        }
    };
    walk(object, retire);
    // Only the top object needs unlinking from outside; its descendants are freed along with it.
    if (object.m_parent) {
        auto& siblings = object.m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object));
        object.m_parent = nullptr;
    } else {
        detachRoot(object);
    }
    freeSubtree(object);
}

void SceneGraph::freeSubtree(GameObject& object) {
    // Lists may point at it until they are rebuilt.
    m_core.structureChanged();
    // Copy: freeing a child must not disturb the walk over the list.
    const std::vector<GameObject*> children = object.m_children;
    for (GameObject* child : children) freeSubtree(*child);
    // Needs the object's name, so it has to run before the reset.
    if (!object.m_staged) unindexName(object);
    // Components are destroyed first, while their object's id still resolves.
    object.m_components.clear();
    const ObjectId id = object.id();
    Slot& slot = m_slots[id.index];
    slot.object.reset();
    // On overflow 0 is skipped, so no slot ever has generation 0.
    if (++slot.generation == 0) slot.generation = 1;
    m_freeSlots.push_back(id.index);
    --m_liveCount;
}

void SceneGraph::unloadScene() {
    // A copy, because destroyNow() erases each root from m_sceneRoots.
    const std::vector<GameObject*> roots = m_sceneRoots;
    for (GameObject* root : roots) destroyNow(*root);
}

void SceneGraph::destroyAll() {
    unloadScene();
    const std::vector<GameObject*> roots = m_persistentRoots;
    for (GameObject* root : roots) destroyNow(*root);
}

}  // namespace cc
