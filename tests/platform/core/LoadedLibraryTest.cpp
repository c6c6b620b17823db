/*
 * Opens shared libraries by file name and binds functions from them to typed pointers, using the C
 * library as the one that is there. Both kinds of failure, a missing function and a missing
 * library, must throw a runtime_error that names what was not found.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/core/LoadedLibrary.hpp"

namespace {

TEST(LoadedLibrary, BindsWhatIsThereAndNamesWhatIsNot) {
    const cc::LoadedLibrary libc("libc.so.6");
    std::size_t (*length)(const char*) = nullptr;
    libc.bind(length, "strlen");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("cookie"), 6u);

    void (*missing)() = nullptr;
    try {
        libc.bind(missing, "no_such_function_here");
        FAIL() << "bound a function that does not exist";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "libc.so.6 has no no_such_function_here");
    }
    try {
        const cc::LoadedLibrary absent("libno-such-library.so.9");
        FAIL() << "loaded a library that does not exist";
    } catch (const std::runtime_error& e) {
        // Only the library's name is required here; the rest of the message is left open.
        EXPECT_NE(std::string(e.what()).find("libno-such-library.so.9"), std::string::npos)
            << e.what();
    }
}

}  // namespace
