#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/core/scene/Placeholders.hpp"

namespace cc {
class Component;
}

namespace cc::scene {

// Builds one parsed scene file as staged objects. Errors are collected, so
// that one load reports what is wrong with the file at once; the staged
// objects are freed unless the build succeeds.
class SceneBuilder final : public FieldContext {
public:
    SceneBuilder(Core& core, std::string file);
    ~SceneBuilder() override;
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Throws SceneError with every error found.
    [[nodiscard]] StagedScene build(const nlohmann::json& document);

    [[nodiscard]] Core& core() override { return m_core; }
    void resolveObject(const nlohmann::json& ref, std::function<void(GameObject&)> bind) override;

private:
    struct Pending {
        nlohmann::json ref;
        std::function<void(GameObject&)> bind;
        std::string where;   // the file and the component's path
        std::string detail;  // the field and the place inside it
    };
    struct Built {
        GameObject* object;
        std::string path;
    };
    struct Target {
        GameObject* parent;
        std::string path;  // the parent's path, "objects" for the roots
        int depth;         // templates inside templates
        int objectDepth;   // the objects above, the parent included
    };

    void buildList(const nlohmann::json& list, const Target& at, const Placeholders& scope);
    void buildObject(const nlohmann::json& def, const Target& at, const Placeholders& scope,
                     std::size_t index);
    void instantiate(const nlohmann::json& use, const Target& at, const Placeholders& scope);
    void usePrefab(const nlohmann::json& use, const Target& at, const Placeholders& scope);
    // Null when the file cannot be used (the error is reported once).
    [[nodiscard]] const nlohmann::json* prefabObjects(const std::string& name,
                                                      const std::string& where);
    void readObjectKey(GameObject& object, const std::string& key, const nlohmann::json& value,
                       const std::string& path, bool isRoot);
    void readComponent(GameObject& object, const nlohmann::json& def, const std::string& path);
    void bindReferences();
    void runAttachHooks();
    [[nodiscard]] GameObject* lookup(const nlohmann::json& ref, std::string& why) const;

    void error(const std::string& where, const std::string& what);
    // Once the scene is too large, nothing more of it is built.
    [[nodiscard]] bool stopped() const { return m_full || m_budget.exhausted(); }
    [[noreturn]] void fail();

    Core& m_core;
    std::string m_file;
    nlohmann::json m_templates = nlohmann::json::object();
    // Each prefab file is read once a build, however often and however it is
    // spelt; null if it failed. Together they are no larger than a scene file.
    std::unordered_map<std::string, nlohmann::json> m_prefabs;
    std::size_t m_prefabBytesLeft;
    bool m_inPrefab = false;
    std::vector<GameObject*> m_roots;
    std::vector<GameObject*> m_persistentRoots;
    std::vector<Built> m_built;  // in hierarchy order
    std::unordered_map<std::string, std::vector<GameObject*>> m_byName;
    std::unordered_map<std::string, Built> m_byId;
    std::vector<Pending> m_pending;
    std::vector<std::string> m_errors;
    std::size_t m_droppedErrors = 0;
    std::string m_fieldWhere;  // set while a field is read, for deferred references
    std::string m_fieldDetail;
    ExpansionBudget m_budget;
    bool m_full = false;
};

}  // namespace cc::scene
