/*
 * Gives single script lines to the parser and checks either the targets it extracts or the exact
 * text of the error it throws. Nothing is played, so no engine is needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runner/Script.hpp"

namespace {

TEST(Script, TargetsNameObjectsWithOrWithoutQuotes) {
    struct Case {
        const char* line;
        const char* first;
        const char* second;
    };
    // Inside quotes, spaces are kept as written and a # belongs to the name; outside them, runs of
    // spaces only separate and a # starts a comment. The script text C\"D yields the name C"D.
    const Case cases[] = {
        {"tap @MainBowl", "MainBowl", ""},
        {"tap @\"MainBowl2 Ind\"", "MainBowl2 Ind", ""},
        {"drag @\"Molasses Bottle\" @MainBowl", "Molasses Bottle", "MainBowl"},
        {"drag @MainBowl @\"Molasses Bottle\" 0.8", "MainBowl", "Molasses Bottle"},
        {"drag   @\"A  B\"   @\"C\\\"D\"", "A  B", "C\"D"},
        {"tap @\"Hash # in a name\" # and a comment", "Hash # in a name", ""},
    };
    for (const Case& c : cases) {
        const auto commands = cc::parseScript(c.line, "S");
        // Stops the test here if the count is wrong, since the lines below index the first
        // command.
        ASSERT_EQ(commands.size(), 1u) << c.line;
        EXPECT_EQ(commands[0].a.objectName, c.first) << c.line;
        EXPECT_EQ(commands[0].b.objectName, c.second) << c.line;
    }
}

TEST(Script, BrokenQuotedTargetsSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"tap @\"MainBowl2 Ind", "S:1: the quoted object name has no closing quote"},
        {"tap @\"\"", "S:1: expected an object name between the quotes"},
        {"drag @\"Molasses Bottle\"", "S:1: expected a target (@Name, @\"Name\" or X,Y)"},
        {"tap @\"Spoon\"x", "S:1: unexpected text after the command"},
    };
    for (const Case& c : cases) {
        try {
            (void)cc::parseScript(c.line, "S");
            // Reached only when the parser did not throw. It records the failure and lets the
            // remaining rows run.
            ADD_FAILURE() << c.line << " parsed";
        } catch (const cc::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.line;
        }
    }
}

}  // namespace
