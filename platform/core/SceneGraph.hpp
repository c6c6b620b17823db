#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Ids.hpp"

namespace cc {

class Component;
class Core;
class GameObject;

// Owns every scene object: slots addressed by id, the roots of the active
// scene and of the persistent set, the name index, the destroy queue.
class SceneGraph {
public:
    explicit SceneGraph(Core& core);
    ~SceneGraph();
    SceneGraph(const SceneGraph&) = delete;
    SceneGraph& operator=(const SceneGraph&) = delete;

    // A new live object in the active scene, or under the parent.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // An object that is not part of the world until commit(): a scene being
    // loaded is built this way, so that a failed load leaves nothing behind.
    GameObject& createStaged(std::string name);
    // Makes staged roots (and their subtrees) the active scene's new roots.
    void commit(const std::vector<GameObject*>& roots);
    // Frees staged objects without any lifecycle call.
    void discard(const std::vector<GameObject*>& roots);

    [[nodiscard]] GameObject* get(ObjectId id) const;
    [[nodiscard]] Component* resolve(ComponentId id) const;
    // The first active object with exactly this name, or nullptr.
    [[nodiscard]] GameObject* find(std::string_view name) const;
    [[nodiscard]] std::vector<GameObject*> findAll(std::string_view name) const;

    [[nodiscard]] const std::vector<GameObject*>& sceneRoots() const { return m_sceneRoots; }
    [[nodiscard]] const std::vector<GameObject*>& persistentRoots() const {
        return m_persistentRoots;
    }
    // Every live object, active scene first, depth first, in child order.
    template <class F>
    void forEachObject(F&& f) const;
    [[nodiscard]] std::size_t objectCount() const { return m_liveCount; }

    void queueDestroy(GameObject& object);
    void queueRemove(Component& component);
    // End of frame: removes queued components and objects.
    void flushDestroyed();
    // Destroys every object of the active scene that is not persistent.
    void unloadScene();
    void makePersistent(GameObject& root);
    void destroyAll();

    // Kept current by GameObject.
    void indexName(GameObject& object);
    void unindexName(GameObject& object);
    void detachRoot(GameObject& object);
    void attachRoot(GameObject& object);

private:
    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    GameObject& allocate(std::string name);
    void destroyNow(GameObject& object);
    void freeSubtree(GameObject& object);
    template <class F>
    static void walk(GameObject& object, F& f);

    Core& m_core;
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    std::vector<GameObject*> m_sceneRoots;
    std::vector<GameObject*> m_persistentRoots;
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> m_byName;
    std::vector<ObjectId> m_destroyQueue;
    std::vector<ComponentId> m_removeQueue;
    std::uint64_t m_nextSerial = 1;
    std::uint64_t m_nextComponentSerial = 1;
    std::size_t m_liveCount = 0;

    friend class GameObject;
};

}  // namespace cc

#include "platform/core/GameObject.hpp"

namespace cc {

template <class F>
void SceneGraph::walk(GameObject& object, F& f) {
    f(object);
    for (std::size_t i = 0; i < object.children().size(); ++i) walk(*object.children()[i], f);
}

template <class F>
void SceneGraph::forEachObject(F&& f) const {
    for (std::size_t i = 0; i < m_sceneRoots.size(); ++i) walk(*m_sceneRoots[i], f);
    for (std::size_t i = 0; i < m_persistentRoots.size(); ++i) walk(*m_persistentRoots[i], f);
}

}  // namespace cc
