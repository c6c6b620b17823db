#include "platform/analytics/EventFile.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace cc::analytics {

EventFile::EventFile(const std::string& path)
    : m_path(path), m_out(path, std::ios::out | std::ios::trunc) {
    if (!m_out) throw std::runtime_error("cannot write the analytics event file " + path);
}

void EventFile::write(const Event& event) {
    nlohmann::json params = nlohmann::json::object();
    std::visit([&](const auto& value) { params[event.parameter] = value; }, event.value);
    const nlohmann::json line = {{"event", event.name}, {"params", params}};
    // Replace, not throw, on text that is not UTF-8: a scene name must not cost an event.
    m_out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    m_out.flush();
    if (!m_out) throw std::runtime_error("cannot write the analytics event file " + m_path);
}

}  // namespace cc::analytics
