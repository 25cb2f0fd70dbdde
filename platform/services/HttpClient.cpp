/*
 * Runs one blocking GET per call on a fresh libcurl handle and returns every outcome as a value.
 * The scheme is checked first, then the limits are set, and during the transfer Write collects the
 * body through a Sink that enforces the size limit. A failed transfer empties the body, while a
 * status outside 2xx keeps it beside the error text.
 */
#include "platform/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace Platform {
namespace {

struct Sink {
    std::string* body;
    size_t limit;
    bool overflow = false;
};

size_t Write(char* aData, size_t aSize, size_t aCount, void* aUser) {
    auto* sink = static_cast<Sink*>(aUser);
    const size_t bytes = aSize * aCount;
    // Checked before appending, so a chunk is taken whole or refused whole: with a limit of 10 and
    // 8 bytes held, 2 more fit and 3 do not.
    if (sink->body->size() + bytes > sink->limit) {
        sink->overflow = true;
        return 0; // makes libcurl stop with a write error
    }
    sink->body->append(aData, bytes);
    return bytes;
}

// The lower bound of 1 ms matters because libcurl reads 0 as its default connect timeout, or as no
// limit on the whole request.
long Milliseconds(double aSeconds) { return static_cast<long>(std::clamp(aSeconds, 0.001, 3600.0) * 1000.0); }

} // namespace

HttpResult HttpGet(const std::string& aUrl, const HttpRequestOptions& aOptions) {
    static std::once_flag started;
    // Concurrent first callers wait here until the global setup is done.
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpResult result;
    // The match is case-sensitive and only at the start of the text.
    if (aUrl.rfind("http://", 0) != 0 && aUrl.rfind("https://", 0) != 0) {
        result.error = "Only http and https addresses are fetched: `" + aUrl + "`";
        return result;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        result.error = "The HTTP client could not start";
        return result;
    }
    Sink sink{&result.body, aOptions.maxBytes};
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, aUrl.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // timeouts without signals, safe off the main thread
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(aOptions.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(aOptions.timeout));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
#if LIBCURL_VERSION_NUM >= 0x075500
    // The check above sees just the first address; these options hold redirects to the same two
    // schemes.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Vexmire");
    const CURLcode code = curl_easy_perform(curl);
    // Must come before the cleanup, which frees the handle. A transfer that fails midway can
    // therefore still report a status.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) {
        result.body.clear();
        // The flag tells the size limit apart from other write errors, which libcurl reports with
        // the same code.
        result.error = sink.overflow
                           ? "The answer of `" + aUrl + "` is longer than " + std::to_string(aOptions.maxBytes) + " bytes"
                           : "GET `" + aUrl + "` failed: " + (errorText[0] != 0 ? std::string(errorText) : curl_easy_strerror(code));
        return result;
    }
    if (result.status < 200 || result.status > 299) {
        result.error = "GET `" + aUrl + "` answered with status " + std::to_string(result.status);
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace Platform
