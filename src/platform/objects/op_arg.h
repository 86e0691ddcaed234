#pragma once

#include <string>

namespace palisade {

// The one argument a named operation may take when a button, clip event or timer calls it.
struct OpArg {
    enum class Kind { None, Int, Float, String };
    Kind kind = Kind::None;
    int i = 0;
    float f = 0.0f;
    std::string s;

    static OpArg none() { return {}; }
    static OpArg ofInt(int v) {
        OpArg a;
        a.kind = Kind::Int;
        a.i = v;
        a.f = float(v);
        return a;
    }
    static OpArg ofFloat(float v) {
        OpArg a;
        a.kind = Kind::Float;
        a.f = v;
        a.i = int(v);
        return a;
    }
    static OpArg ofString(std::string v) {
        OpArg a;
        a.kind = Kind::String;
        a.s = std::move(v);
        return a;
    }
};

} // namespace palisade
