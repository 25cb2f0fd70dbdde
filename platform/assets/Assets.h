#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LogSink.h"
#include "platform/core/Object.h"

namespace Platform {

/// A running asynchronous load. Its completion runs on the main thread (from the frame loop).
class AssetRequest {
public:
    [[nodiscard]] const std::string& Address() const { return _address; }
    [[nodiscard]] bool IsDone() const { return _done; }
    /// The asset once done; nullptr before and when the load failed (a warning said why).
    [[nodiscard]] const std::shared_ptr<Object>& Result() const { return _result; }

private:
    friend class Assets;
    std::string _address;
    bool _done = false;
    std::shared_ptr<Object> _result;
};

/// Loads assets by resource path: the path of a file under the data root without its
/// extensions ("Data/Things/things_database" is data/Data/Things/things_database.asset.json).
/// Loaded assets are cached by path. Loading never throws: a missing or malformed file gives a
/// warning naming the file, and none. Main thread only (asynchronous loads read on a worker).
class Assets {
public:
    /// Builds an asset from a file's bytes; nullptr after a warning when the content is bad.
    /// aPath is the resource path, aFile the file's path on disk (for messages).
    using Loader = std::function<std::shared_ptr<Object>(const std::string& aPath, const std::string& aFile, const std::string& aBytes)>;
    using Completion = std::function<void(const std::shared_ptr<Object>& aAsset)>;

    /// The data folder ("data" unless --data-root says otherwise), also the rigs' folder.
    /// Changing it empties the cache.
    static void SetRoot(std::string aRoot);
    [[nodiscard]] static const std::string& Root();

    /// Adds a file kind by its ending (".csv", ".skeleton.json"); files are tried in the order
    /// their kinds were added, the built-in ones (".asset.json", ".prefab.json", ".atlas.json",
    /// ".png", ".wav", ".material.json") first. A second loader for an ending replaces the first.
    static void RegisterLoader(std::string aSuffix, Loader aLoader);
    /// The endings known, in lookup order.
    [[nodiscard]] static std::vector<std::string> Suffixes();

    /// The asset at a resource path, loaded on first use; nullptr with a warning when it is missing,
    /// malformed, or not a T.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> Load(std::string_view aPath) {
        std::shared_ptr<Object> asset = LoadObject(aPath);
        if (!asset)
            return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed)
            WrongType(aPath, *asset, typeid(T).name());
        return typed;
    }
    [[nodiscard]] static std::shared_ptr<Object> LoadObject(std::string_view aPath);
    /// The asset of one file kind at a resource path (an atlas's ".png" beside its ".atlas.json").
    [[nodiscard]] static std::shared_ptr<Object> LoadObject(std::string_view aPath, std::string_view aSuffix);
    /// The file a resource path names, or empty when there is none.
    [[nodiscard]] static std::string FindFile(std::string_view aPath);
    [[nodiscard]] static bool Exists(std::string_view aPath) { return !FindFile(aPath).empty(); }

    /// Starts loading by address (a resource path): the file is read on a worker, the asset is
    /// built and aCompletion runs on the main thread when the frame loop pumps worker jobs.
    /// A cached asset completes at that pump too, never inside this call.
    static std::shared_ptr<AssetRequest> LoadAsync(std::string aAddress, Completion aCompletion = nullptr);

    /// Forgets cached assets (holders keep theirs).
    static void ClearCache();

private:
    static void WrongType(std::string_view aPath, const Object& aAsset, const char* aWanted);
};

/// Writes a warning through the log sink (assets and data files share the wording).
void AssetWarning(const std::string& aText);

} // namespace Platform
