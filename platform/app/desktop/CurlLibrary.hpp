#pragma once

#include <curl/curl.h>

namespace cc {

// libcurl, loaded when the first download starts rather than with the game:
// its TLS, LDAP and SSH stacks cost start-up time and memory that a run
// without promotion addresses never needs. The calls the web back end makes.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
};

// Loads the library and initialises it, once a process; later calls return
// the same. Throws std::runtime_error naming what is missing, and tries again
// at the next call.
[[nodiscard]] const CurlLibrary& curl();

}  // namespace cc
