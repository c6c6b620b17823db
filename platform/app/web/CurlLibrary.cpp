/*
 * Loads libcurl while the program runs and fills a table of function pointers from it, so a
 * missing library shows up as an exception from curl() that the caller can handle. The first call
 * loads the library, looks up each function by name and runs libcurl's global initialisation.
 * Later calls hand out the same table.
 */
#include "platform/app/web/CurlLibrary.hpp"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace cc {

namespace {

// The loaded library, never unloaded: its memory stays reachable for the leak
// checker, and nothing is gained by unmapping it as the process ends.
class LoadedCurl {
public:
    // RTLD_NOW resolves the library's own symbols here, so a broken installation fails at load and
    // not in the middle of a transfer. RTLD_LOCAL keeps its names out of the global symbol scope.
    LoadedCurl() : m_handle(dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL)) {
        if (!m_handle)
            throw std::runtime_error(std::string("libcurl cannot be loaded: ") + dlerror());
        try {
            bind(m_calls.global_init, "curl_global_init");
            bind(m_calls.easy_init, "curl_easy_init");
            bind(m_calls.easy_cleanup, "curl_easy_cleanup");
            bind(m_calls.easy_setopt, "curl_easy_setopt");
            bind(m_calls.easy_getinfo, "curl_easy_getinfo");
            bind(m_calls.easy_strerror, "curl_easy_strerror");
            bind(m_calls.multi_init, "curl_multi_init");
            bind(m_calls.multi_cleanup, "curl_multi_cleanup");
            bind(m_calls.multi_add_handle, "curl_multi_add_handle");
            bind(m_calls.multi_remove_handle, "curl_multi_remove_handle");
            bind(m_calls.multi_perform, "curl_multi_perform");
            bind(m_calls.multi_info_read, "curl_multi_info_read");
            bind(m_calls.multi_poll, "curl_multi_poll");
            bind(m_calls.multi_wakeup, "curl_multi_wakeup");
            // Before any transfer thread exists: the first back end is made on the main thread.
            if (const CURLcode status = m_calls.global_init(CURL_GLOBAL_DEFAULT);
                status != CURLE_OK)
                throw std::runtime_error(std::string("libcurl could not start: ") +
                                         m_calls.easy_strerror(status));
        } catch (...) {
            // A constructor that throws gets no destructor call, so the handle is closed here. The
            // exception holds its own copy of the text, which therefore outlives the library.
            dlclose(m_handle);
            throw;
        }
    }
    LoadedCurl(const LoadedCurl&) = delete;
    LoadedCurl& operator=(const LoadedCurl&) = delete;

    [[nodiscard]] const CurlLibrary& calls() const { return m_calls; }

private:
    template <typename Function>
    void bind(Function& slot, const char* name) {
        // dlsym returns an untyped address; the cast takes its type from the slot, which must
        // match libcurl's real signature.
        slot = reinterpret_cast<Function>(dlsym(m_handle, name));
        if (!slot) throw std::runtime_error(std::string("libcurl has no ") + name);
    }

    void* m_handle;
    CurlLibrary m_calls;
};

}  // namespace

const CurlLibrary& curl() {
    // Initialised once even if threads race. If the constructor throws, the static stays unset and
    // the next call tries again.
    static const LoadedCurl loaded;
    return loaded.calls();
}

}  // namespace cc
