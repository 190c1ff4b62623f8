// The C runtime's argv split of a command tail.
#include <gtest/gtest.h>

#include "interface/crt/crt.h"

namespace {

// Feeds command tails to split_tail and expects blanks and tabs to separate arguments, quotes to
// keep blanks and vanish, wildcards to stay unexpanded, and an empty tail to give none.
TEST(Crt, SplitsTheCommandTailLikeTheCRuntime) {
    struct Case {
        const char* tail;
        std::vector<std::string> args;
    } cases[] = {
        {"", {}},
        {" *C:\\WORK +S*.BAK /D", {"*C:\\WORK", "+S*.BAK", "/D"}},
        {"   a\t b  ", {"a", "b"}},
        {" \"two words\" x", {"two words", "x"}},
        {" ab\"c d\"e", {"abc de"}},
    };
    for (const Case& c : cases) EXPECT_EQ(crt::split_tail(c.tail), c.args) << c.tail;
}

}  // namespace
