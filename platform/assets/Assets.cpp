/*
 * Turns resource paths into shared objects: a path plus a known ending gives a file, the file's
 * bytes go to the loader of that ending, and the result is named, cached under the file's path and
 * handed out. The direct and the asynchronous route share the lookup, the build step and the
 * cache, which all live in one process-wide state. That state has no lock, so it is used from one
 * thread and a worker gets no more than the reading of bytes. Setting or asking for the root also
 * hooks scene building into the scene manager.
 */
#include "platform/assets/Assets.h"

#include <map>
#include <set>
#include <optional>
#include <utility>

#include "platform/assets/DataReader.h"
#include "platform/assets/MaterialFile.h"
#include "platform/assets/SceneFile.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Atlas.h"
#include "platform/render/TextureFiles.h"
#include "platform/core/Files.h"
#include "platform/core/Tasks.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/SkeletonDataCache.h"

namespace Platform {

using Json = nlohmann::json;

class AssetLoaders {
public:
    // The "type" string picks a registered type, which makes an empty object, and "fields" is then
    // read into it through the type's own description. A file without "fields" is valid and leaves
    // the object as it was created.
    static std::shared_ptr<Object> DataAsset(const std::string& aPath, const std::string& aFile, const std::string& aBytes) {
        const std::optional<Json> document = ParseJsonFile(aFile, aBytes);
        if (!document)
            return nullptr;
        if (!document->is_object() || !document->contains("type") || !(*document)["type"].is_string()) {
            AssetWarning("[Assets] `" + aFile + "` names no \"type\"; not loaded");
            return nullptr;
        }
        const std::string typeName = (*document)["type"].get<std::string>();
        const TypeInfo* type = TypeInfo::Find(typeName);
        // The name comes from the file, so a registered type that is no Asset is turned away here,
        // before an object of it is created.
        if (type == nullptr || !type->IsA(TypeInfo::Get<Asset>())) {
            AssetWarning("[Assets] `" + aFile + "` is of unknown data asset type `" + typeName + "`; not loaded");
            return nullptr;
        }
        std::unique_ptr<Object> made = type->CreateObject();
        if (!made) {
            AssetWarning("[Assets] `" + aFile + "`: a `" + typeName + "` cannot be made; not loaded");
            return nullptr;
        }
        std::shared_ptr<Object> asset(std::move(made));
        ReadContext context;
        context.file = aFile;
        context.allowObjectRefs = false;
        if (document->contains("fields"))
            DataReader::ReadFields(*type, type->Self(asset.get()), (*document)["fields"], context);
        (void)aPath;
        return asset;
    }

    static std::shared_ptr<Object> TemplateFile(const std::string& aPath, const std::string& aFile, const std::string& aBytes) {
        const std::optional<Json> document = ParseJsonFile(aFile, aBytes);
        if (!document)
            return nullptr;
        ReadContext context;
        context.file = aFile;
        std::vector<std::unique_ptr<SceneObject>> roots = SceneFile::Build(*document, context);
        if (roots.empty()) {
            AssetWarning("[Assets] Template `" + aFile + "` has no objects; not loaded");
            return nullptr;
        }
        if (roots.size() > 1) {
            AssetWarning("[Assets] Template `" + aFile + "` has " + std::to_string(roots.size()) + " roots; only the first, `" +
                         roots.front()->GetName() + "`, is used");
        }
        (void)aPath;
        // The first root moves into the template; further roots are destroyed with the vector on
        // return.
        return std::make_shared<Template>(std::move(roots.front()));
    }

    // Pictures and sprite sheets belong to the renderer, which reads the files (and their
    // sidecars) itself; by resource path they are reached here.
    static std::shared_ptr<Object> Png(const std::string& aPath, const std::string& aFile, const std::string& aBytes) {
        (void)aPath;
        (void)aBytes;
        // The texture loader takes the path without its ending, and 4 is the length of ".png":
        // "data/ui/icon.png" is passed as "data/ui/icon".
        return TextureFiles::LoadTexture(aFile.substr(0, aFile.size() - 4));
    }

    // Sounds are decoded once into float samples; warnings name the file, the clip is named after it.
    static std::shared_ptr<Object> Wav(const std::string& aPath, const std::string& aFile, const std::string& aBytes) {
        std::shared_ptr<AudioClip> clip = AudioClip::LoadWavBytes({reinterpret_cast<const uint8_t*>(aBytes.data()), aBytes.size()}, aFile);
        // For a path without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path
        // becomes the name: "sfx/hit" and "hit" both give "hit".
        if (clip)
            clip->SetName(aPath.substr(aPath.rfind('/') + 1));
        return clip;
    }

    static std::shared_ptr<Object> AtlasFile(const std::string& aPath, const std::string& aFile, const std::string& aBytes) {
        (void)aPath;
        (void)aBytes;
        return Atlas::Load(aFile.substr(0, aFile.size() - std::string(".atlas.json").size()));
    }
};

namespace {

struct AssetState {
    std::string root = "data";
    // Order matters twice: FindFile takes the first ending whose file exists, LoaderFor the first
    // ending that matches. With hero.atlas.json and hero.png side by side, "hero" means the atlas,
    // and the picture needs an explicit ".png".
    std::vector<std::pair<std::string, Assets::Loader>> loaders = {
        {".asset.json", &AssetLoaders::DataAsset},
        {".prefab.json", &AssetLoaders::TemplateFile},
        {".atlas.json", &AssetLoaders::AtlasFile},
        {".png", &AssetLoaders::Png},
        {".wav", &AssetLoaders::Wav},
        {".material.json", &MaterialFile::Load},
    };
    std::map<std::string, std::shared_ptr<Object>, std::less<>> cache; // by file, so two kinds may share a resource path
    std::set<std::string> loading;                                     // files being built (a file naming itself)
    bool sceneSourceInstalled = false;
};

AssetState& State() {
    static AssetState* state = new AssetState(); // assets may be released during static destruction
    return *state;
}

// Called from both SetRoot and Root, so scenes can be built by name whether or not a program sets
// a root. The flag goes up before the builder is installed, which makes a nested call return at
// once.
void InstallSceneSource() {
    AssetState& state = State();
    if (state.sceneSourceInstalled)
        return;
    state.sceneSourceInstalled = true;
    SceneManager::SetSceneBuilder([](const std::string& aName) { return SceneFile::LoadScene(aName); });
}

// The pointer leads into the loaders vector, so it holds only until the next RegisterLoader, which
// may move or replace the entries.
const Assets::Loader* LoaderFor(const std::string& aFile) {
    for (const auto& [suffix, loader] : State().loaders) {
        // The length test has to come first: for a name shorter than the ending the unsigned
        // subtraction would wrap.
        if (aFile.size() >= suffix.size() && aFile.compare(aFile.size() - suffix.size(), suffix.size(), suffix) == 0)
            return &loader;
    }
    return nullptr;
}

// The step shared by LoadObject and LoadAsync. It neither looks in the cache nor fills it; both
// are left to the callers.
std::shared_ptr<Object> Build(const std::string& aPath, const std::string& aFile, const std::string& aBytes) {
    const Assets::Loader* loader = LoaderFor(aFile);
    if (loader == nullptr)
        return nullptr;
    std::shared_ptr<Object> asset = (*loader)(aPath, aFile, aBytes);
    // Casting a null pointer gives null, so a failed load passes through here untouched. Objects
    // that are not an Asset, such as other loaders may return, get a name below but no path.
    if (auto* typed = dynamic_cast<Asset*>(asset.get()))
        typed->SetPath(aPath);
    // A name the loader has set is kept; otherwise the last part of the path is used,
    // "things_database" for "Data/Things/things_database".
    if (asset && asset->GetName().empty()) {
        const size_t slash = aPath.rfind('/');
        asset->SetName(slash == std::string::npos ? aPath : aPath.substr(slash + 1));
    }
    return asset;
}

} // namespace

void AssetWarning(const std::string& aText) { LogSink::Write(LogSeverity::Warning, aText); }

void Assets::SetRoot(std::string aRoot) {
    // File paths are made as root + "/" + path, so trailing slashes go: "data//" becomes "data".
    // The size test keeps a lone "/" from turning into an empty root.
    while (aRoot.size() > 1 && aRoot.back() == '/')
        aRoot.pop_back();
    State().root = aRoot.empty() ? "." : std::move(aRoot);
    State().cache.clear();
    SkeletonDataCache::SetRoot(State().root); // rigs live under the same root
    InstallSceneSource();
}

const std::string& Assets::Root() {
    InstallSceneSource();
    return State().root;
}

void Assets::RegisterLoader(std::string aSuffix, Loader aLoader) {
    // A replaced loader keeps its place in the lookup order; a new ending goes to the back.
    for (auto& [suffix, loader] : State().loaders) {
        if (suffix == aSuffix) {
            loader = std::move(aLoader);
            return;
        }
    }
    State().loaders.emplace_back(std::move(aSuffix), std::move(aLoader));
}

std::vector<std::string> Assets::Suffixes() {
    std::vector<std::string> suffixes;
    for (const auto& [suffix, loader] : State().loaders)
        suffixes.push_back(suffix);
    return suffixes;
}

std::string Assets::FindFile(std::string_view aPath) {
    // These tests keep lookups below the root. ".." is refused anywhere, even inside a name such
    // as "a..b", and emptiness is tested first because front() needs a character.
    if (aPath.empty() || aPath.find("..") != std::string_view::npos || aPath.front() == '/')
        return {};
    const std::string base = Root() + "/" + std::string(aPath);
    for (const auto& [suffix, loader] : State().loaders) {
        if (Files::IsFile(base + suffix))
            return base + suffix;
    }
    return {};
}

std::shared_ptr<Object> Assets::LoadObject(std::string_view aPath) { return LoadObject(aPath, {}); }

std::shared_ptr<Object> Assets::LoadObject(std::string_view aPath, std::string_view aSuffix) {
    AssetState& state = State();
    std::string file;
    // A given ending skips the search order and names one exact file, under the same path rules as
    // FindFile. The loader is still chosen from the file's ending in Build.
    if (aSuffix.empty()) {
        file = FindFile(aPath);
    } else if (!aPath.empty() && aPath.find("..") == std::string_view::npos && aPath.front() != '/') {
        file = Root() + "/" + std::string(aPath) + std::string(aSuffix);
        if (!Files::IsFile(file))
            file.clear();
    }
    if (file.empty()) {
        AssetWarning("[Assets] No asset `" + std::string(aPath) + std::string(aSuffix) + "` under `" + Root() + "`; none loaded");
        return nullptr;
    }
    // The key is the file's path, so the cache is asked only once the file was found on disk. An
    // asset whose file has since gone ends in the warning above, even when it is still cached.
    if (const auto it = state.cache.find(file); it != state.cache.end())
        return it->second;
    // A failed insert means this file is already being built further up the call stack. If A loads
    // B and B asks for A again, that inner request gets nullptr instead of recursing without end.
    if (!state.loading.insert(file).second) {
        AssetWarning("[Assets] `" + file + "` refers to itself while loading; none loaded");
        return nullptr;
    }
    std::string error;
    const std::optional<std::vector<uint8_t>> bytes = Files::ReadBytes(file, &error);
    std::shared_ptr<Object> asset;
    if (!bytes) {
        AssetWarning("[Assets] `" + file + "` could not be read (" + error + "); none loaded");
    } else {
        asset = Build(std::string(aPath), file, std::string(bytes->begin(), bytes->end()));
    }
    // Cleared on success and failure alike, so that a later request can try again. Failures are
    // not cached, and each new request reads the file anew.
    state.loading.erase(file);
    if (asset)
        state.cache.emplace(file, asset);
    return asset;
}

std::shared_ptr<AssetRequest> Assets::LoadAsync(std::string aAddress, Completion aCompletion) {
    auto request = std::make_shared<AssetRequest>();
    request->_address = aAddress;
    // The result and the done flag are set before the completion runs, so it sees a finished
    // request. The lambda shares ownership of the request, which lets the caller drop the returned
    // handle.
    auto finish = [request, aCompletion](std::shared_ptr<Object> aAsset) {
        request->_result = std::move(aAsset);
        request->_done = true;
        if (aCompletion)
            aCompletion(request->_result);
    };
    AssetState& state = State();
    const std::string file = FindFile(aAddress);
    if (const auto it = state.cache.find(file); it != state.cache.end()) {
        std::shared_ptr<Object> cached = it->second;
        // An empty job sends a cached asset through the same queue, so the caller holds its
        // request before the completion runs. The captured pointer keeps the asset alive if the
        // cache is emptied meanwhile.
        Tasks::Run([] { return 0; }).Then([finish, cached](int) { finish(cached); });
        return request;
    }
    // The worker gets its own copy of the file name and leaves the shared state alone; the cache
    // and the loaders are used in the continuation.
    Tasks::Run([file] {
        return file.empty() ? std::optional<std::vector<uint8_t>>() : Files::ReadBytes(file);
    }).Then([finish, file, address = std::move(aAddress)](std::optional<std::vector<uint8_t>> aBytes) {
        AssetState& inner = State();
        // Two requests for one file may both be reading. The first continuation to run builds and
        // caches the asset, and the second picks it up here, so both receive the same object.
        if (const auto it = inner.cache.find(file); it != inner.cache.end()) {
            finish(it->second); // a synchronous load got there first
            return;
        }
        if (file.empty() || !aBytes) {
            AssetWarning("[Assets] No asset `" + address + "` could be read under `" + Assets::Root() + "`; none loaded");
            finish(nullptr);
            return;
        }
        std::shared_ptr<Object> asset = Build(address, file, std::string(aBytes->begin(), aBytes->end()));
        if (asset)
            inner.cache.emplace(file, asset);
        finish(asset);
    });
    return request;
}

void Assets::ClearCache() { State().cache.clear(); }

// aWanted is the raw typeid name passed by Load, hence the demangling. An object without type
// information gets a general description instead.
void Assets::WrongType(std::string_view aPath, const Object& aAsset, const char* aWanted) {
    const TypeInfo* type = TypeInfo::Of(aAsset);
    AssetWarning("[Assets] `" + std::string(aPath) + "` is a " + (type != nullptr ? type->Name() : std::string("different kind of asset")) +
                 ", not the " + TypeInfo::Demangled(aWanted) + " asked for; none returned");
}

} // namespace Platform
