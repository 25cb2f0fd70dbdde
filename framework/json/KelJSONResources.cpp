/*
 * Finds a text asset by path and hands its contents to the JSON parser, either as text or as
 * bytes. Both resource readers share one lookup helper, which logs a missing asset and fills in
 * the failed result they return.
 */
#include <string>

#include "framework/json/KelJSON.h"
#include "framework/log/K.h"
#include "platform/assets/Assets.h"
#include "platform/assets/TextAsset.h"

// Documents read from text assets, directly or by resource path.
namespace Kelmont {
namespace {

std::shared_ptr<Platform::TextAsset> LoadTextAsset(std::string_view aFileName, KelJSONResult& aFailure) {
    Platform::TextAsset::RegisterFileKinds();
    auto asset = Platform::Assets::Load<Platform::TextAsset>(aFileName);
    if (!asset) {
        const std::string message = "KelJSON LoadFromResources: Text asset `" + std::string(aFileName) + "` not found.";
        K::Error(message);
        // The message is never empty, which matters because KelJSONResult tells failure from
        // success only by a non-empty error.
        aFailure = KelJSONResult::Failure(message);
    }
    return asset;
}

} // namespace

KelJSONResult KelJSON::LoadFromAsText(const Platform::TextAsset& aAsset) { return Parse(aAsset.Text()); }

KelJSONResult KelJSON::LoadFromAsStream(const Platform::TextAsset& aAsset) { return LoadFromBytes(aAsset.Bytes()); }

KelJSONResult KelJSON::LoadFromResourcesAsText(std::string_view aFileName) {
    // KelJSONResult has no default constructor, so a success holds the place until LoadTextAsset
    // overwrites it; it is returned only for a null asset.
    KelJSONResult failure = KelJSONResult::Success({});
    const auto asset = LoadTextAsset(aFileName, failure);
    return asset ? LoadFromAsText(*asset) : failure;
}

KelJSONResult KelJSON::LoadFromResourcesAsStream(std::string_view aFileName) {
    KelJSONResult failure = KelJSONResult::Success({});
    const auto asset = LoadTextAsset(aFileName, failure);
    return asset ? LoadFromAsStream(*asset) : failure;
}

} // namespace Kelmont
