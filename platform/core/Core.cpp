/*
 * Builds the core's parts and gives game code object lookup, frame time and failure reporting.
 * What a guarded call throws reaches reportFailure(), which makes one log line of it. A failed
 * find() throws, so inside a guard it ends the operation and is logged the same way.
 */
#include "platform/core/Core.hpp"

#include "platform/core/MissingObject.hpp"
#include "platform/core/SceneManager.hpp"

namespace cc {

Core::Core()
    : m_graph(*this),
      m_lifecycle(*this),
      m_timeline(*this),
      m_scenes(std::make_unique<SceneManager>(*this)) {}

// Defaulted here because destroying the unique_ptr needs the complete SceneManager type, which the
// header only declares.
Core::~Core() = default;

float Core::deltaTime() const {
    return static_cast<float>(toSeconds(m_timeline.frameTicks()));
}

GameObject& Core::find(std::string_view name) {
    if (GameObject* o = m_graph.find(name)) return *o;
    throw MissingObject::named(std::string(name));
}

void Core::reportFailure(const Component* component, std::string_view operation,
                         std::exception_ptr error) noexcept {
    try {
        std::string where;
        if (component) {
            where = component->typeName() + "." + std::string(operation) + " on \"" +
                    component->object().name() + "\"";
        } else {
            where = std::string(operation);
        }
        // An exception_ptr cannot be inspected directly; rethrowing it recovers the message.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            m_log.error(where + ": " + e.what());
        } catch (...) {
            m_log.error(where + ": unknown error");
        }
    } catch (...) {
        // Logging itself failed (out of memory): nothing more can be done.
    }
}

}  // namespace cc
