#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace palisade {

// The facts a headless run sums up in its one JSON line. The app writes the run's own
// (scene, seed, seconds, frames); game components add theirs under their own keys.
class RunReport {
public:
    template <class V> void set(const std::string& key, V&& value) { m_fields[key] = std::forward<V>(value); }
    void add(const std::string& key, long long amount) {
        long long now = m_fields.contains(key) ? m_fields[key].get<long long>() : 0;
        m_fields[key] = now + amount;
    }
    const nlohmann::ordered_json& fields() const { return m_fields; }
    std::string line() const { return m_fields.dump(); }

private:
    nlohmann::ordered_json m_fields = nlohmann::ordered_json::object();
};

} // namespace palisade
