#pragma once

#include <iosfwd>

namespace palisade {

class ContentLibrary;
class KeyValueStore;
struct AppOptions;

// Runs one scene headless for the asked seconds and prints the run's summary as one JSON
// line to `out`. Returns the process exit code.
int runHeadless(const AppOptions& options, const ContentLibrary& content, KeyValueStore& store, std::ostream& out);

} // namespace palisade
