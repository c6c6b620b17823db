/*
 * Turns a parsed scene document into staged objects, gathering errors as it goes so that one load
 * can report many. buildList sends an entry to instantiate, usePrefab or buildObject, and these
 * call back into it for children and prefab contents. References to objects wait in m_pending
 * until the whole tree exists; then bindReferences resolves them and runAttachHooks runs, in that
 * order. The name, id and error tables, the templates' budget and the prefab allowance are shared
 * by the whole scene.
 */
#include "platform/core/scene/SceneBuilder.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <typeinfo>

#include "platform/core/Core.hpp"
#include "platform/core/scene/PrefabFile.hpp"
#include "platform/core/scene/SceneLimits.hpp"

namespace cc::scene {

namespace {

// Errors past this number are only counted: 23 errors give 20 lines and then "and 3 more errors".
constexpr std::size_t kMaxErrors = 20;

// buildObject handles "name", "components" and "children" itself and passes the others to
// readObjectKey, so a new key needs a branch there too.
const char* const kObjectKeys[] = {"name",  "active",     "tag", "position",   "rotation",
                                   "scale", "persistent", "id",  "components", "children"};
const char* const kUseKeys[] = {"template", "for", "with", "each"};

template <std::size_t N>
bool oneOf(const std::string& key, const char* const (&keys)[N]) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

// Both allowances start full for each builder, so they limit one scene's prefabs and templates
// taken together.
SceneBuilder::SceneBuilder(Core& core, std::string file)
    : m_core(core),
      m_file(std::move(file)),
      m_prefabBytesLeft(kMaxPrefabBytes),
      m_budget(kMaxExpansion) {}

// After build() returns or fail() throws, m_roots is empty; this catches the case where some other
// exception leaves build() halfway.
SceneBuilder::~SceneBuilder() {
    // Whatever was not handed over is freed without any lifecycle call.
    if (!m_roots.empty()) m_core.graph().discard(m_roots);
}

// Records the error and returns, so the caller must itself skip the faulty part.
void SceneBuilder::error(const std::string& where, const std::string& what) {
    if (m_errors.size() >= kMaxErrors) {
        ++m_droppedErrors;
        return;
    }
    m_errors.push_back(m_file + ": " + where + ": " + what);
}

// Does not return. The roots are cleared after the discard so that the destructor does not discard
// them a second time.
void SceneBuilder::fail() {
    if (m_droppedErrors > 0)
        m_errors.push_back(m_file + ": and " + std::to_string(m_droppedErrors) + " more errors");
    m_core.graph().discard(m_roots);
    m_roots.clear();
    throw SceneError(m_errors);
}

// Faults in one part do not stop the others from being read; the errors are acted on once the
// references have been tried. Only a document that is not an object fails at once, as there is
// nothing to read in it.
StagedScene SceneBuilder::build(const nlohmann::json& document) {
    StagedScene scene;
    if (!document.is_object()) {
        error("scene",
              "expected an object with \"name\" and \"objects\", got " + describeJson(document));
        fail();
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "name" && it.key() != "templates" && it.key() != "objects")
            error("scene", "unknown field " + quoted(it.key()));
    if (!document.contains("name") || !document["name"].is_string())
        error("scene", "field \"name\": expected the scene's name as a string");
    else
        scene.name = document["name"].get<std::string>();
    if (document.contains("templates")) {
        if (document["templates"].is_object())
            m_templates = document["templates"];
        else
            error("templates", "expected an object of named templates, got " +
                                   describeJson(document["templates"]));
    }
    if (!document.contains("objects"))
        error("scene", "field \"objects\": missing (use [] for an empty scene)");
    else
        buildList(document["objects"], {nullptr, "objects", 0, 0}, Placeholders());

    // Done once every object exists, so a reference may name an object that comes later in the
    // file. It runs even after errors, so that bad references are reported along with them.
    bindReferences();
    if (!m_errors.empty()) fail();
    // Hooks run only on a scene whose fields and references were all accepted.
    runAttachHooks();
    if (!m_errors.empty()) fail();

    // Left until nothing more can be reported, so the roots of a failed scene are not made
    // persistent. They stay in scene.roots as well.
    for (GameObject* root : m_persistentRoots) m_core.graph().makePersistent(*root);
    // A moved-from vector need not be empty, and the destructor would discard whatever it still
    // held; hence the clear().
    scene.roots = std::move(m_roots);
    m_roots.clear();
    return scene;
}

// Objects are added under at.parent, or as roots when it is null. The scope holds the placeholders
// that the entries may use.
void SceneBuilder::buildList(const nlohmann::json& list, const Target& at,
                             const Placeholders& scope) {
    if (!list.is_array()) {
        error(at.path, "expected a list of objects, got " + describeJson(list));
        return;
    }
    for (std::size_t i = 0; i < list.size() && !stopped(); ++i) {
        const auto& def = list[i];
        // An entry with both "template" and "prefab" counts as a template use, and instantiate
        // then reports "prefab" as an unknown field.
        if (def.is_object() && def.contains("template"))
            instantiate(def, at, scope);
        else if (def.is_object() && def.contains("prefab"))
            usePrefab(def, at, scope);
        else
            buildObject(def, at, scope, i);
    }
}

// Resolves the name, stages the object, then reads its own fields, its components and its
// children, in that order whatever the file's. A bad field is reported and the rest is still read,
// since the scene fails as a whole in the end.
void SceneBuilder::buildObject(const nlohmann::json& def, const Target& at,
                               const Placeholders& scope, std::size_t index) {
    if (!def.is_object()) {
        error(at.path + "/(object " + std::to_string(index + 1) + ")",
              "expected an object {\"name\": ...}, got " + describeJson(def));
        return;
    }
    if (stopped()) return;
    // Top-level objects are at depth 0 and children add one, so exactly kMaxObjectDepth levels
    // fit.
    if (at.objectDepth >= kMaxObjectDepth) {
        error(at.path, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        return;
    }
    // The name first: every later error names the object by its path.
    std::string name;
    // Kept back until the path is known, because the path shown depends on whether the name is
    // good.
    std::string nameProblem;
    if (!def.contains("name")) {
        nameProblem = "field \"name\": missing";
    } else {
        try {
            // A name that is just "{n}" becomes a number and is refused, while "slot{n}" gives
            // text such as "slot3".
            const nlohmann::json value = scope.apply(def["name"]);
            if (value.is_string() && value.get_ref<const std::string&>().size() > kMaxNameLength)
                nameProblem = "field \"name\": longer than " + std::to_string(kMaxNameLength) +
                              " characters: " + describeJson(value);
            else if (value.is_string())
                name = value.get<std::string>();
            else
                nameProblem = "field \"name\": expected a string, got " + describeJson(value);
        } catch (const FieldError& e) {
            nameProblem = std::string("field \"name\": ") + e.what();
        }
    }
    // Without a name, the object is shown by its template or its place in the list.
    const std::string shownName = scope.inTemplate() ? "(template " + scope.templateName() + ")"
                                                     : "(object " + std::to_string(index + 1) + ")";
    // A child "Lock" of "objects/Door" gets the path "objects/Door/Lock".
    const std::string path = at.path + "/" + (nameProblem.empty() ? name : shownName);
    // The object is still made, with an empty name, so that errors further inside it are found in
    // the same load.
    if (!nameProblem.empty()) error(path, nameProblem);
    if (stopped()) return;  // the name alone may exhaust the templates' budget
    if (m_built.size() >= kMaxObjects) {
        m_full = true;
        error(path, "the scene makes more than " + std::to_string(kMaxObjects) + " objects");
        return;
    }

    GameObject& object = m_core.graph().createStaged(name);
    // The object is linked to its parent or listed as a root before anything can go wrong with its
    // fields, because discard is given just the roots to free.
    if (at.parent)
        object.setParent(at.parent, false);
    else
        m_roots.push_back(&object);
    m_built.push_back({&object, path});
    // Equal names are allowed; lookup refuses them only when a reference uses the name.
    m_byName[name].push_back(&object);

    for (auto it = def.begin(); it != def.end() && !stopped(); ++it) {
        const std::string& key = it.key();
        if (key == "name" || key == "components" || key == "children") continue;
        if (!oneOf(key, kObjectKeys)) {
            error(path, "unknown field " + quoted(key));
            continue;
        }
        try {
            // Filling in placeholders is inside the try, so an unknown placeholder or a spent
            // budget is reported under this field too.
            readObjectKey(object, key, scope.apply(it.value()), path, at.parent == nullptr);
        } catch (const FieldError& e) {
            error(path, "field " + quoted(key) + ": " + e.what());
        }
    }

    if (def.contains("components")) {
        const auto& components = def["components"];
        if (!components.is_array()) {
            error(path, "field \"components\": expected a list, got " + describeJson(components));
        } else {
            for (const auto& c : components) {
                if (stopped()) return;
                try {
                    // Placeholders are filled in for the whole component at once, so one that does
                    // not resolve loses the component, not just the field.
                    readComponent(object, scope.apply(c), path);
                } catch (const FieldError& e) {  // a placeholder that does not resolve
                    error(path, e.what());
                }
            }
        }
    }
    // Children keep the scope, so they can use the placeholders of the template they are written
    // in. The template depth stays the same; only the object depth grows.
    if (def.contains("children"))
        buildList(def["children"], {&object, path, at.depth, at.objectDepth + 1}, scope);
}

// Reports a bad value by throwing FieldError, to which buildObject adds the path and the key.
// Values are read into locals first, so a value that fails to read changes nothing on the object.
void SceneBuilder::readObjectKey(GameObject& object, const std::string& key,
                                 const nlohmann::json& value, const std::string& path,
                                 bool isRoot) {
    if (key == "active") {
        bool active = true;
        FieldCodec<bool>::read(active, value, *this);
        object.setActive(active);
    } else if (key == "tag") {
        std::string tag;
        FieldCodec<std::string>::read(tag, value, *this);
        object.setTag(std::move(tag));
    } else if (key == "position") {
        Vec3 p;
        FieldCodec<Vec3>::read(p, value, *this);
        object.setLocalPosition(p);
    } else if (key == "rotation") {
        float degrees = 0;
        FieldCodec<float>::read(degrees, value, *this);
        object.setLocalRotation(degrees);
    } else if (key == "scale") {
        // A single number scales all three axes: 2 gives (2, 2, 2).
        if (value.is_number()) {
            float s = 1;
            FieldCodec<float>::read(s, value, *this);
            object.setLocalScale({s, s, s});
            return;
        }
        Vec3 s;
        FieldCodec<Vec3>::read(s, value, *this);
        // With two numbers the depth is left unscaled: [2, 3] gives (2, 3, 1).
        if (value.size() == 2) s.z = 1;
        object.setLocalScale(s);
    } else if (key == "persistent") {
        bool persistent = false;
        FieldCodec<bool>::read(persistent, value, *this);
        // A template instance or a prefab's object placed in the scene's top list is a root too. A
        // child may still say false.
        if (persistent && !isRoot) throw FieldError("only a root object can be persistent");
        if (persistent) m_persistentRoots.push_back(&object);
    } else if (key == "id") {
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            throw FieldError("expected a non-empty string, got " + describeJson(value));
        const auto id = value.get<std::string>();
        // Ids are shared by the whole scene, prefabs and template instances included, so a fixed
        // id in a template fails at its second instance. The first object keeps the id.
        auto [it, inserted] = m_byId.emplace(id, Built{&object, path});
        if (!inserted)
            throw FieldError("the id " + quoted(id) + " is already used by " + it->second.path);
    }
}

// Expects placeholders to be filled in already. Errors are recorded here field by field, so one
// bad field does not hide the next.
void SceneBuilder::readComponent(GameObject& object, const nlohmann::json& def,
                                 const std::string& path) {
    if (!def.is_object() || !def.contains("type") || !def["type"].is_string()) {
        error(path, "expected a component {\"type\": \"TypeName\", ...}, got " + describeJson(def));
        return;
    }
    const auto typeName = def["type"].get<std::string>();
    const TypeInfo* type = m_core.types().byName(typeName);
    if (!type) {
        error(path, "unknown component type " + quoted(typeName));
        return;
    }
    // Attached before its fields are read, so it stays on the object even when a field fails.
    Component& component = object.attach(type->create());
    const std::string where = path + "/" + typeName;
    // nlohmann::json keeps keys sorted, so fields are read in alphabetical order and not as
    // written; a field's reader must not count on another having run before it.
    for (auto it = def.begin(); it != def.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        // The type's own fields are looked up first, so a type that registers "enabled" itself
        // gets the value instead of setEnabled.
        const FieldInfo* field = type->field(key);
        if (!field && key == "enabled") {
            if (it.value().is_boolean())
                component.setEnabled(it.value().get<bool>());
            else
                error(where,
                      "field \"enabled\": expected true or false, got " + describeJson(it.value()));
            continue;
        }
        if (!field) {
            error(where, "unknown field " + quoted(key));
            continue;
        }
        // Must be set before the read: resolveObject copies both into a pending reference, so that
        // a failure found much later still names this field. clearLocation drops the place left by
        // the field before.
        m_fieldWhere = where;
        m_fieldDetail = "field " + quoted(key) + ": ";
        clearLocation();
        try {
            field->read(component, it.value(), *this);
        } catch (const FieldError& e) {
            error(where, m_fieldDetail + e.what());
        } catch (const nlohmann::json::exception& e) {
            error(where, m_fieldDetail + e.what());
        }
    }
}

// Checks the whole use before it builds the first instance, then makes one object for each number
// from first to last, with its own set of parameter values.
void SceneBuilder::instantiate(const nlohmann::json& use, const Target& at,
                               const Placeholders& scope) {
    const nlohmann::json& nameValue = use["template"];
    const std::string templateName =
        nameValue.is_string() ? nameValue.get<std::string>() : describeJson(nameValue);
    const std::string where = at.path + "/(template " + templateName + ")";
    // Wrong fields and parameter names clear this instead of returning, so that they are reported
    // together; the check before the loop then ends the use.
    bool ok = true;
    for (auto it = use.begin(); it != use.end(); ++it)
        if (!oneOf(it.key(), kUseKeys)) {
            error(where, "unknown field " + quoted(it.key()) +
                             " (a template use has \"template\", \"for\", \"with\", \"each\")");
            ok = false;
        }
    if (m_inPrefab) {
        // The templates are the using scene's: a prefab is the same in every scene.
        error(where, "a prefab's objects cannot use templates");
        return;
    }
    if (!nameValue.is_string() || !m_templates.contains(templateName) ||
        !m_templates[templateName].is_object()) {
        error(where, "unknown template " + quoted(templateName));
        return;
    }
    // The depth grows by one for each template inside another, which is what ends a template that
    // uses itself among its children.
    if (at.depth >= kMaxTemplateDepth) {
        error(where, "templates nested too deeply (does a template use itself?)");
        return;
    }

    // The instance numbers.
    bool numbered = false;
    // Without "for" and "each" these make the loop below run exactly once, unnumbered.
    long long first = 1, last = 1;
    if (use.contains("for")) {
        const auto& range = use["for"];
        // Unsigned numbers are compared as such, because one above the signed 64-bit range could
        // turn negative when read as std::int64_t and seem to fit.
        auto bound = [](const nlohmann::json& j) {
            if (j.is_number_unsigned())
                return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxForBound);
            return j.is_number_integer() && j.get<std::int64_t>() >= -kMaxForBound &&
                   j.get<std::int64_t>() <= kMaxForBound;
        };
        if (!range.is_array() || range.size() != 2 || !bound(range[0]) || !bound(range[1])) {
            error(where, "field \"for\": expected [first, last], integers from " +
                             std::to_string(-kMaxForBound) + " to " + std::to_string(kMaxForBound) +
                             ", got " + describeJson(range));
            return;
        }
        first = range[0].get<long long>();
        last = range[1].get<long long>();
        if (first > last) {
            error(where, "field \"for\": expected [first, last] with first <= last, got " +
                             describeJson(range));
            return;
        }
        // The difference is one less than the count, hence >=: [3, 7] has a difference of 4 and
        // makes 5 instances.
        if (last - first >= kMaxInstances) {
            error(where, "field \"for\": " + describeJson(range) + " makes " +
                             std::to_string(last - first + 1) + " instances, more than the " +
                             std::to_string(kMaxInstances) + " one use may make");
            return;
        }
        numbered = true;
    }
    const nlohmann::json* each = nullptr;
    if (use.contains("each")) {
        each = &use["each"];
        if (!each->is_array() || each->empty() ||
            static_cast<long long>(each->size()) > kMaxInstances) {
            error(where, "field \"each\": expected a list of per-instance values, got " +
                             describeJson(*each));
            return;
        }
        for (const auto& row : *each)
            if (!row.is_object()) {
                error(where, "field \"each\": expected objects of parameter values, got " +
                                 describeJson(row));
                return;
            }
        // Without "for" the rows set the numbers: three rows give n = 1 to 3. With "for" the
        // counts must agree, as [5, 7] does with three rows.
        if (!numbered) {
            numbered = true;
            last = static_cast<long long>(each->size());
        } else if (static_cast<long long>(each->size()) != last - first + 1) {
            error(where, "field \"each\": has " + std::to_string(each->size()) + " rows for " +
                             std::to_string(last - first + 1) + " instances");
            return;
        }
    }
    const nlohmann::json* with = nullptr;
    if (use.contains("with")) {
        with = &use["with"];
        if (!with->is_object()) {
            error(where, "field \"with\": expected an object of parameter values, got " +
                             describeJson(*with));
            return;
        }
    }
    // "n" is refused because the loop sets it itself, and a parameter of that name would overwrite
    // the instance number.
    auto checkNames = [&](const nlohmann::json& params, const std::string& field) {
        for (auto it = params.begin(); it != params.end(); ++it) {
            if (!isPlaceholderName(it.key())) {
                error(where, "field " + quoted(field) + ": " + quoted(it.key()) +
                                 " is not a placeholder name (letters, digits, _)");
                ok = false;
            } else if (it.key() == "n") {
                error(where, "field " + quoted(field) +
                                 ": \"n\" is the instance number and cannot be set");
                ok = false;
            }
        }
    };
    if (with) checkNames(*with, "with");
    if (each)
        for (const auto& row : *each) checkNames(row, "each");
    if (!ok) return;

    const nlohmann::json& body = m_templates[templateName];
    for (long long n = first; n <= last && !stopped(); ++n) {
        // The use's values may name the caller's placeholders and this instance's {n}.
        const Placeholders caller =
            scope.forUse(templateName, numbered ? std::optional<long long>(n) : std::nullopt);
        Placeholders::Values values;
        if (numbered) values["n"] = n;
        const std::string instanceWhere =
            numbered ? at.path + "/(template " + templateName + ", n=" + std::to_string(n) + ")"
                     : where;
        try {
            // Charged even when the use passes no values, so that many bare instances also use up
            // the budget.
            m_budget.charge(1);
            auto take = [&](const nlohmann::json& params, const char* field) {
                for (auto it = params.begin(); it != params.end(); ++it) {
                    nlohmann::json value = caller.apply(it.value());
                    // Values passed down through nested templates must stay as shallow as a file.
                    if (nestingDepth(value) > kMaxJsonDepth)
                        throw FieldError("field " + quoted(field) + ": " + quoted(it.key()) +
                                         " is nested deeper than " + std::to_string(kMaxJsonDepth) +
                                         " levels");
                    values[it.key()] = std::move(value);
                }
            };
            // "with" goes first, so a row of "each" overrides a shared value of the same name.
            if (with) take(*with, "with");
            // Rows go by position, not by number: for [5, 7] the instance n=5 takes row 0.
            if (each) take((*each)[static_cast<std::size_t>(n - first)], "each");
        } catch (const FieldError& e) {
            error(instanceWhere, e.what());
            // A faulty instance is left out and the next one is still tried.
            continue;
        }
        // The instance takes the place of its use, so the parent and the object depth stay and
        // only the template depth grows. The body is built as a plain object: one that is itself a
        // template or prefab use is not expanded, and its key is reported as unknown.
        buildObject(body, {at.parent, at.path, at.depth + 1, at.objectDepth},
                    Placeholders(templateName, std::move(values), &m_budget), 0);
    }
}

// Builds a prefab's objects in place of the entry that names it, under the same parent.
void SceneBuilder::usePrefab(const nlohmann::json& use, const Target& at,
                             const Placeholders& scope) {
    nlohmann::json file;
    try {
        // The file name may hold placeholders, so a template can choose its prefab by a parameter.
        file = scope.apply(use["prefab"]);
    } catch (const FieldError& e) {
        error(at.path + "/(prefab)", std::string("field \"prefab\": ") + e.what());
        return;
    }
    const std::string name = file.is_string() ? file.get<std::string>() : describeJson(file);
    const std::string where = at.path + "/(prefab " + name + ")";
    for (auto it = use.begin(); it != use.end(); ++it)
        if (it.key() != "prefab") {
            error(where,
                  "unknown field " + quoted(it.key()) + " (a prefab use has only \"prefab\")");
            return;
        }
    if (!file.is_string() || !isPrefabName(name)) {
        error(where,
              "field \"prefab\": expected a .json file in the scene's folder or below it, got " +
                  describeJson(file));
        return;
    }
    // This also rules out prefabs that include one another in a circle.
    if (m_inPrefab) {
        error(where, "a prefab cannot use another prefab");
        return;
    }
    const nlohmann::json* objects = prefabObjects(name, where);
    if (!objects) return;
    // The flag holds for the whole depth of the list, children included. As prefabs do not nest,
    // resetting it to false restores the earlier state.
    m_inPrefab = true;
    // The prefab's objects see nothing of the place they are used from.
    buildList(*objects, {at.parent, where, at.depth, at.objectDepth}, Placeholders());
    m_inPrefab = false;
}

// Reads a prefab at its first use and answers later uses from m_prefabs, so a file used many times
// counts once against the allowance.
const nlohmann::json* SceneBuilder::prefabObjects(const std::string& name,
                                                  const std::string& where) {
    // Normalised so that "a/./b.json" and "a/b.json" share one entry.
    const std::string key = std::filesystem::path(name).lexically_normal().string();
    // Null stands for a file that failed: its error was reported at the first use, so later ones
    // are skipped silently. A file that was read holds a list, so the two cannot be confused.
    if (auto it = m_prefabs.find(key); it != m_prefabs.end())
        return it->second.is_null() ? nullptr : &it->second;
    PrefabRead read = readPrefab(m_file, name, m_prefabBytesLeft);
    m_prefabBytesLeft -= read.bytes;
    if (read.problem) {
        error(where, *read.problem);
        m_prefabs.emplace(key, nullptr);
        return nullptr;
    }
    // The pointer leads into m_prefabs. No other prefab is added while its list is being built,
    // because a prefab cannot use another.
    return &m_prefabs.emplace(key, std::move(read.objects)).first->second;
}

// Called by a field's reader during readComponent. The place is copied now, since the next field
// overwrites m_fieldWhere and m_fieldDetail long before the reference is bound.
void SceneBuilder::resolveObject(const nlohmann::json& ref, std::function<void(GameObject&)> bind) {
    m_pending.push_back({ref, std::move(bind), m_fieldWhere, m_fieldDetail + location()});
}

// Finds the object by name or by id, or returns nullptr with the reason in `why`; the caller adds
// which field asked.
GameObject* SceneBuilder::lookup(const nlohmann::json& ref, std::string& why) const {
    if (ref.is_string()) {
        const auto name = ref.get<std::string>();
        auto it = m_byName.find(name);
        if (it == m_byName.end()) {
            why = "no object named " + quoted(name) + " in the scene";
            return nullptr;
        }
        // Picking one of several would hang on the order of the file, so an ambiguous name is an
        // error. A template's instances with a fixed name run into this as well.
        if (it->second.size() > 1) {
            why = quoted(name) + " names " + std::to_string(it->second.size()) +
                  " objects in the scene; give the one meant an \"id\" and refer to it as {\"id\": "
                  "...}";
            return nullptr;
        }
        return it->second.front();
    }
    if (isObjectReference(ref)) {
        const auto id = ref["id"].get<std::string>();
        auto it = m_byId.find(id);
        if (it == m_byId.end()) {
            why = "no object with the id " + quoted(id) + " in the scene";
            return nullptr;
        }
        return it->second.object;
    }
    why = "expected the name of an object or {\"id\": ...}, got " + describeJson(ref);
    return nullptr;
}

// A bind must not call resolveObject: adding to m_pending would invalidate this loop.
void SceneBuilder::bindReferences() {
    for (Pending& p : m_pending) {
        std::string why;
        GameObject* target = lookup(p.ref, why);
        if (!target) {
            error(p.where, p.detail + why);
            continue;
        }
        try {
            // The object exists, but the field may still refuse it by throwing FieldError.
            p.bind(*target);
        } catch (const FieldError& e) {
            error(p.where, p.detail + e.what());
        }
    }
    m_pending.clear();
}

void SceneBuilder::runAttachHooks() {
    // After every component of the object exists: a drag component fits its
    // collider to the sprite. A hook may attach more; those get their hooks too.
    for (const Built& b : m_built) {
        GameObject& object = *b.object;
        // By index, with the size read again at each step, because a hook that attaches a
        // component can make the list reallocate.
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            Component& c = *object.components()[i];
            const TypeInfo* type = m_core.types().byType(typeid(c));
            // A component whose type is not registered has no hooks to run.
            if (!type) continue;
            for (const auto& hook : type->onAttach) {
                // A hook's exception becomes an error line and the other hooks still run; build()
                // fails the scene afterwards.
                try {
                    hook(object);
                } catch (const std::exception& e) {
                    error(b.path + "/" + type->name, std::string("attaching failed: ") + e.what());
                }
            }
        }
    }
}

}  // namespace cc::scene
