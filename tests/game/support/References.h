#pragma once
// A check of the references a scene builder sets: every missing or dead one is named, so that one
// assertion lists them all.
#include <cstddef>
#include <string>
#include <vector>

namespace gametest {

class References {
public:
    template <typename R> References& Check(const std::string& name, const R& ref) {
        if (!ref) missing.push_back(name);
        return *this;
    }
    // Each reference in `refs`, named `name[i]`.
    template <typename List> References& CheckEach(const std::string& name, const List& refs) {
        std::size_t i = 0;
        for (const auto& ref : refs)
            Check(name + "[" + std::to_string(i++) + "]", ref);
        return *this;
    }
    std::vector<std::string> missing;
};

} // namespace gametest

// CHECK_REFS(refs, owner, a, b[0], ...) checks `owner.a`, `owner.b[0]`, ..., each named as written
// ("owner.a"). The members are walked by a macro that calls itself through the rescans of
// REFS_EXPAND (up to 256 members).
#define CHECK_REFS(refs, owner, ...) __VA_OPT__(REFS_EXPAND(REFS_EACH(refs, owner, __VA_ARGS__)))
#define REFS_EACH(refs, owner, member, ...)                                                                  \
    (refs).Check(#owner "." #member, (owner).member);                                                        \
    __VA_OPT__(REFS_AGAIN REFS_PARENS(refs, owner, __VA_ARGS__))
#define REFS_PARENS ()
#define REFS_AGAIN() REFS_EACH
#define REFS_EXPAND(...) REFS_EXPAND4(REFS_EXPAND4(REFS_EXPAND4(REFS_EXPAND4(__VA_ARGS__))))
#define REFS_EXPAND4(...) REFS_EXPAND3(REFS_EXPAND3(REFS_EXPAND3(REFS_EXPAND3(__VA_ARGS__))))
#define REFS_EXPAND3(...) REFS_EXPAND2(REFS_EXPAND2(REFS_EXPAND2(REFS_EXPAND2(__VA_ARGS__))))
#define REFS_EXPAND2(...) REFS_EXPAND1(REFS_EXPAND1(REFS_EXPAND1(REFS_EXPAND1(__VA_ARGS__))))
#define REFS_EXPAND1(...) __VA_ARGS__
