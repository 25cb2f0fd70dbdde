#pragma once
#include <cstddef>
#include <string>

namespace Platform {

/// Limits of one request.
struct HttpRequestOptions {
    double connectTimeout = 5.0;       // seconds to reach the server, > 0
    double timeout = 10.0;             // seconds for the whole request, > 0
    size_t maxBytes = 4 * 1024 * 1024; // a longer answer fails rather than fill memory
};

/// The answer: the body text on success (a 2xx status), else an error text for the log.
struct HttpResult {
    bool ok = false;
    long status = 0; // the HTTP status; 0 when no answer came
    std::string body;
    std::string error; // empty on success
};

/// A blocking GET of an http or https address on the calling thread (libcurl), following at most
/// five redirects. It never throws and never waits longer than the options allow.
[[nodiscard]] HttpResult HttpGet(const std::string& aUrl, const HttpRequestOptions& aOptions = {});

} // namespace Platform
