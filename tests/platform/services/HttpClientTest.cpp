/*
 * Checks the blocking HTTP GET against a small server on this machine, so no outside network is
 * needed. Each failure must come back as a result with ok false and a text in error, and status
 * tells whether the server answered at all. The tests with time limits measure the call on a
 * steady clock, so a request that hangs fails the test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/services/HttpClient.h"
#include "tests/support/LoopbackServer.h"

using namespace Platform;

namespace {

using Testing::LoopbackServer;

std::string Reply(const std::string& aStatus, const std::string& aBody) { return LoopbackServer::Reply(aStatus, aBody); }

} // namespace

TEST(HttpGet, ReadsTheBodyFromALocalServer) {
    LoopbackServer server(Reply("200 OK", "{\"is_request_in_eea_or_unknown\":true}"));
    // The server reports which port it listens on, so the tests need no fixed number that might be
    // taken.
    const HttpResult result = HttpGet("http://127.0.0.1:" + std::to_string(server.Port()) + "/region");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "{\"is_request_in_eea_or_unknown\":true}");
    EXPECT_TRUE(result.error.empty());
}

TEST(HttpGet, AnErrorStatusIsAnErrorResult) {
    LoopbackServer server(Reply("404 Not Found", "nothing here"));
    const HttpResult result = HttpGet("http://127.0.0.1:" + std::to_string(server.Port()) + "/missing");
    EXPECT_FALSE(result.ok);
    // The server did answer, so its status is kept although the result counts as failed.
    EXPECT_EQ(result.status, 404);
    EXPECT_NE(result.error.find("404"), std::string::npos);
}

TEST(HttpGet, AnUnreachablePortIsAnErrorResultWithoutHanging) {
    const int port = LoopbackServer::FreePort();
    HttpRequestOptions options;
    options.connectTimeout = 2.0;
    options.timeout = 3.0;
    const auto start = std::chrono::steady_clock::now();
    const HttpResult result = HttpGet("http://127.0.0.1:" + std::to_string(port) + "/", options);
    EXPECT_FALSE(result.ok);
    // Zero means that no HTTP answer arrived, in contrast to the 404 case above.
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error.empty());
    // One second above the 3 second total timeout, so the check allows for some overhead but not
    // for a stuck connection.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

TEST(HttpGet, ASilentServerTimesOut) {
    LoopbackServer server("");
    HttpRequestOptions options;
    // Only the total timeout is shortened: the connection succeeds here, so the connect timeout
    // would not end the wait.
    options.timeout = 0.5;
    const auto start = std::chrono::steady_clock::now();
    const HttpResult result = HttpGet("http://127.0.0.1:" + std::to_string(server.Port()) + "/", options);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("failed"), std::string::npos) << result.error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(HttpGet, OnlyWebAddressesAreFetchedAndLongAnswersAreCut) {
    // Other schemes are refused even though the address is well formed.
    EXPECT_FALSE(HttpGet("file:///etc/passwd").ok);
    EXPECT_FALSE(HttpGet("ftp://127.0.0.1/").ok);
    LoopbackServer server(Reply("200 OK", std::string(5000, 'x')));
    HttpRequestOptions options;
    options.maxBytes = 1000;
    const HttpResult result = HttpGet("http://127.0.0.1:" + std::to_string(server.Port()) + "/", options);
    EXPECT_FALSE(result.ok);
    // 5000 bytes against a limit of 1000 fails the whole request. The caller gets an empty body
    // and not the first 1000 bytes, so a partial answer cannot be mistaken for a full one.
    EXPECT_TRUE(result.body.empty());
    EXPECT_NE(result.error.find("longer than 1000"), std::string::npos) << result.error;
}
