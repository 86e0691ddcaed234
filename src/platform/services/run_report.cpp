/*
 * Collects key and value pairs in an ordered JSON object and prints them as one line. Setting a
 * key again replaces its value but keeps its first place in the order.
 */
#include "platform/services/run_report.h"

#include <nlohmann/json.hpp>

namespace palisade {

RunReport::RunReport() : m_fields(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object())) {}
RunReport::~RunReport() = default;

void RunReport::set(const std::string& key, int value) { (*m_fields)[key] = value; }
void RunReport::set(const std::string& key, long long value) { (*m_fields)[key] = value; }
void RunReport::set(const std::string& key, float value) { (*m_fields)[key] = value; }
void RunReport::set(const std::string& key, double value) { (*m_fields)[key] = value; }
void RunReport::set(const std::string& key, const char* value) { (*m_fields)[key] = value; }
void RunReport::set(const std::string& key, const std::string& value) { (*m_fields)[key] = value; }
void RunReport::set(const std::string& key, std::nullptr_t) { (*m_fields)[key] = nullptr; }
void RunReport::set(const std::string& key, const nlohmann::ordered_json& value) { (*m_fields)[key] = value; }

// A key not yet set counts from 0, so adding 2 and then 3 gives 5. A null or text already under
// the key makes get() throw, and a fraction there is cut off.
void RunReport::add(const std::string& key, long long amount) {
    const long long now = m_fields->contains(key) ? (*m_fields)[key].get<long long>() : 0;
    (*m_fields)[key] = now + amount;
}

std::string RunReport::line() const { return m_fields->dump(); }

} // namespace palisade
