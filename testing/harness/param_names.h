// Readable, stable names of parameterised test cases, so that CTest names say what a case
// is and stay the same from build to build:
//
//   INSTANTIATE_TEST_SUITE_P(FileScan, Verdicts, ::testing::Values(...),
//                            harness::param_names([](const Verdict& v) { return v.options; }));
//
// The text of each case becomes its name: letters and digits kept, every other run of
// characters one "_" (none at the ends), at most 48 characters; a name met again in the
// same suite gets "_2", "_3", ... in the order of the cases.
#pragma once

#include <cctype>
#include <map>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace harness {

inline std::string param_name(std::string_view text) {
    std::string name;
    bool gap = false;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !name.empty()) name += '_';
            gap = false;
            name += c;
        } else {
            gap = true;
        }
    }
    if (name.size() > 48) name.resize(48);
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "empty" : name;
}

namespace detail {
struct ParamNames {
    std::map<std::string, int> seen;
    std::map<std::size_t, std::string> given;
};
// One record per call site: each site's lambda is a type of its own.
template <typename TextOf>
ParamNames& param_names_of() {
    static ParamNames names;
    return names;
}
}  // namespace detail

// Google Test makes the generator anew and asks for the names again for every test of
// the suite: each case keeps the name it got first.
template <typename TextOf>
auto param_names(TextOf text_of) {
    return [text_of](const auto& info) {
        detail::ParamNames& names = detail::param_names_of<TextOf>();
        auto given = names.given.find(info.index);
        if (given != names.given.end()) return given->second;
        std::string name = param_name(text_of(info.param));
        const int n = ++names.seen[name];
        if (n > 1) name += "_" + std::to_string(n);
        names.given[info.index] = name;
        return name;
    };
}

}  // namespace harness
