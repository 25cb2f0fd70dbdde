#pragma once
#include <string>
#include <utility>

#include "framework/json/KelJSONNode.h"

namespace Kelmont {

/// What reading a document gives: the root node, or the reason it failed. Readers never throw;
/// callers test the result and fall back on their defaults when it failed. A text without any
/// container reads successfully as an empty root.
class KelJSONResult {
public:
    [[nodiscard]] static KelJSONResult Success(KelJSONNode aRoot) { return KelJSONResult(std::move(aRoot), {}); }
    [[nodiscard]] static KelJSONResult Failure(std::string aError) { return KelJSONResult({}, std::move(aError)); }

    [[nodiscard]] bool Succeeded() const { return _error.empty(); }
    [[nodiscard]] bool Failed() const { return !_error.empty(); }
    explicit operator bool() const { return Succeeded(); }

    /// The root; an empty node when the read failed or found no container.
    [[nodiscard]] const KelJSONNode& Root() const { return _root; }
    /// The message that was logged when the read failed; "" on success.
    [[nodiscard]] const std::string& Error() const { return _error; }

private:
    KelJSONResult(KelJSONNode aRoot, std::string aError) : _root(std::move(aRoot)), _error(std::move(aError)) {}

    KelJSONNode _root;
    std::string _error;
};

} // namespace Kelmont
