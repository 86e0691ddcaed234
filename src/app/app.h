#pragma once

#include <iosfwd>

namespace palisade {

// The whole program: command line, content, progress store, then a headless run or the
// window. Returns the process exit code.
int runApp(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace palisade
