/*
 * Binds libcurl's functions by name at run time into one table of pointers, then runs its global
 * set-up before handing the table out. The table lives in a function-local static, so the first
 * caller that succeeds does the work and later callers share the result.
 */
#include "platform/app/desktop/CurlLibrary.hpp"

#include <stdexcept>
#include <string>

#include "platform/core/LoadedLibrary.hpp"

namespace cc {

namespace {

CurlLibrary load() {
    // A name that cannot be bound has to stop the load here, because callers use the pointers
    // without testing them.
    LoadedLibrary library("libcurl.so.4");
    CurlLibrary c;
    library.bind(c.global_init, "curl_global_init");
    library.bind(c.easy_init, "curl_easy_init");
    library.bind(c.easy_cleanup, "curl_easy_cleanup");
    library.bind(c.easy_setopt, "curl_easy_setopt");
    library.bind(c.easy_getinfo, "curl_easy_getinfo");
    library.bind(c.easy_strerror, "curl_easy_strerror");
    library.bind(c.multi_init, "curl_multi_init");
    library.bind(c.multi_cleanup, "curl_multi_cleanup");
    library.bind(c.multi_add_handle, "curl_multi_add_handle");
    library.bind(c.multi_remove_handle, "curl_multi_remove_handle");
    library.bind(c.multi_perform, "curl_multi_perform");
    library.bind(c.multi_info_read, "curl_multi_info_read");
    library.bind(c.multi_poll, "curl_multi_poll");
    library.bind(c.multi_wakeup, "curl_multi_wakeup");
    // Before any transfer thread exists: the first back end is made on the main thread.
    if (const CURLcode status = c.global_init(CURL_GLOBAL_DEFAULT); status != CURLE_OK)
        throw std::runtime_error(std::string("libcurl could not start: ") +
                                 c.easy_strerror(status));
    return c;
}

}  // namespace

const CurlLibrary& curl() {
    try {
        // An exception from load() leaves this static uninitialised, so the next call runs load()
        // again.
        static const CurlLibrary loaded = load();
        return loaded;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("libcurl cannot be used: ") + e.what());
    }
}

}  // namespace cc
