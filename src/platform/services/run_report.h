#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace palisade {

// The facts a headless run sums up in its one JSON line. The app writes the run's own
// (scene, seed, seconds, frames); game components add theirs under their own keys. The JSON
// itself stays out of this header, which every component sees through the engine.
class RunReport {
public:
    RunReport();
    ~RunReport();
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    void set(const std::string& key, int value);
    void set(const std::string& key, long long value);
    void set(const std::string& key, float value);
    void set(const std::string& key, double value);
    void set(const std::string& key, const char* value);
    void set(const std::string& key, const std::string& value);
    void set(const std::string& key, std::nullptr_t);
    void set(const std::string& key, const nlohmann::ordered_json& value);
    void add(const std::string& key, long long amount);
    const nlohmann::ordered_json& fields() const { return *m_fields; }
    std::string line() const;

private:
    std::unique_ptr<nlohmann::ordered_json> m_fields;
};

} // namespace palisade
