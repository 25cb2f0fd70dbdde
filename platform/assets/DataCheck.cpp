/*
 * Checks the files under a data root and counts what the checks log. Run points the asset system
 * at the root, checks the project settings and their scene list, then passes the sorted files to
 * CheckFile, which picks one check by the file's ending. The built-in checks report by logging, so
 * they run inside ProblemsWhile, which turns log entries into a number. Modules put their
 * validators and further checks into process-wide lists, which has to happen before Run for them
 * to take part.
 */
#include "platform/assets/DataCheck.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/assets/DataReader.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/assets/ReferenceCheck.h"
#include "platform/assets/SceneFile.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/core/Rect.h"
#include "platform/physics/PhysicsSettings2D.h"
#include "platform/render/PngFile.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/SkeletonJson.h"

namespace Platform {
namespace {

// The list is created on first use, so it can be filled even from another source file's static
// initialisers. The two lists below work the same way.
std::vector<std::pair<std::string, DataCheck::Validator>>& Validators() {
    static std::vector<std::pair<std::string, DataCheck::Validator>> validators;
    return validators;
}

std::vector<DataCheck::ObjectCheck>& ObjectChecks() {
    static std::vector<DataCheck::ObjectCheck> checks;
    return checks;
}

// Runs the modules' object checks on aObject and everything below it, in child order.
void CheckObjects(const std::string& aFile, const SceneObject& aObject) {
    for (const DataCheck::ObjectCheck& check : ObjectChecks())
        check(aFile, aObject);
    const Transform& transform = aObject.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i)
        CheckObjects(aFile, transform.GetChild(i)->GetSceneObject());
}

std::vector<DataCheck::AssetCheck>& AssetChecks() {
    static std::vector<DataCheck::AssetCheck> checks;
    return checks;
}

bool EndsWith(const std::string& aText, const std::string& aSuffix) {
    return aText.size() >= aSuffix.size() && aText.compare(aText.size() - aSuffix.size(), aSuffix.size(), aSuffix) == 0;
}

// Runs aCheck while capturing the log and counts the entries above Info: two warnings and one info
// message give 2. A check therefore counts only through what it logs, one problem for each entry.
int ProblemsWhile(const std::function<void()>& aCheck) {
    ScopedLogCapture capture(false); // the problems stay on the console for the reader
    aCheck();
    int problems = 0;
    for (const LogEntry& entry : capture.Entries()) {
        // A data check runs without a graphics device by design: a picture an asset names is
        // checked as a PNG file, and its texture staying empty here is no fault of the data.
        if (entry.text.rfind("[Texture] No graphics device is open", 0) == 0)
            continue;
        if (entry.severity != LogSeverity::Info)
            ++problems;
    }
    return problems;
}

// aFile must start with aRoot and one slash, which the + 1 skips, and must end with aSuffix. With
// "data", "data/ui/hero.png" and ".png", the first cut leaves "ui/hero.png" and the second
// "ui/hero".
std::string ResourcePath(const std::string& aRoot, const std::string& aFile, const std::string& aSuffix) {
    std::string relative = aFile.substr(aRoot.size() + 1);
    return relative.substr(0, relative.size() - aSuffix.size());
}

// Needs no texture: the picture beside the atlas is decoded for its size, and each sprite's
// rectangle is compared with that.
void CheckAtlas(const std::string& aFile) {
    const std::optional<std::string> text = Files::ReadText(aFile);
    const std::optional<nlohmann::json> document = text ? ParseJsonFile(aFile, *text) : std::nullopt;
    if (!document)
        return;
    const std::string picture = aFile.substr(0, aFile.size() - std::string(".atlas.json").size()) + ".png";
    const std::optional<Image> image = PngFile::Read(picture);
    if (!image) {
        AssetWarning("[DataCheck] Atlas `" + aFile + "` has no readable picture `" + picture + "`");
        return;
    }
    // An object without "sprites" yields an empty list and passes. A document that is no object
    // yields null, which fails the list test below.
    const nlohmann::json sprites = document->is_object() ? document->value("sprites", nlohmann::json::array()) : nlohmann::json();
    if (!sprites.is_array()) {
        AssetWarning("[DataCheck] Atlas `" + aFile + "`: \"sprites\" expects a list");
        return;
    }
    for (const nlohmann::json& sprite : sprites) {
        Rect rect;
        ReadContext context;
        context.file = aFile;
        const bool named = sprite.is_object() && sprite.contains("name") && sprite["name"].is_string();
        // The tests for the name and for "rect" come before sprite["rect"], because indexing a
        // const JSON object with a missing key is undefined. The warning inside covers a missing
        // part; a "rect" that is present but cannot be read gets no extra one here.
        if (!named || !sprite.contains("rect") || !DataReader::ReadValue(ValueInfoOf<Rect>(), &rect, sprite["rect"], context, "rect")) {
            if (!named || !sprite.contains("rect"))
                AssetWarning("[DataCheck] Atlas `" + aFile + "`: a sprite needs a \"name\" and a \"rect\"");
            continue;
        }
        // A sprite may touch the picture's edge but not cross it: in a picture 128 wide, x 96 with
        // width 32 ends at 128 and passes, while x 97 ends at 129 and is reported. An empty or
        // negative size is reported too.
        if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.x + rect.width > static_cast<float>(image->Width) ||
            rect.y + rect.height > static_cast<float>(image->Height)) {
            AssetWarning("[DataCheck] Atlas `" + aFile + "`: sprite `" + sprite["name"].get<std::string>() + "` lies outside the " +
                         std::to_string(image->Width) + "x" + std::to_string(image->Height) + " picture");
        }
    }
}

// The first match decides and returns, so a file gets one check. Registered validators come first
// and thereby replace the built-in check for their ending; their own count is passed on as it is.
int CheckFile(const std::string& aRoot, const std::string& aFile) {
    for (const auto& [suffix, validator] : Validators()) {
        if (EndsWith(aFile, suffix))
            return validator(aFile);
    }
    if (EndsWith(aFile, ".scene.json") || EndsWith(aFile, ".prefab.json")) {
        return ProblemsWhile([&] {
            const std::optional<std::string> text = Files::ReadText(aFile);
            if (!text) {
                AssetWarning("[DataCheck] `" + aFile + "` cannot be read");
                return;
            }
            const std::optional<nlohmann::json> document = ParseJsonFile(aFile, *text);
            if (!document)
                return;
            ReadContext context;
            context.file = aFile;
            std::vector<std::unique_ptr<SceneObject>> roots = SceneFile::Build(*document, context);
            // This is stricter than loading, which uses the first of several roots with a warning.
            // No root at all is a problem here as well.
            if (EndsWith(aFile, ".prefab.json") && roots.size() != 1) {
                AssetWarning("[DataCheck] Template `" + aFile + "` has " + std::to_string(roots.size()) + " roots; a template has one");
            }
            ReferenceCheck::Run(roots, aFile);
            for (const auto& root : roots)
                CheckObjects(aFile, *root);
        });
    }
    if (EndsWith(aFile, ".mixer.json")) {
        return ProblemsWhile([&] {
            // Two stems are needed for the double ending: "main.mixer.json" becomes "main.mixer",
            // then "main". The mixer itself is dropped, since only the warnings from reading it
            // matter.
            if (const std::optional<std::string> text = Files::ReadText(aFile))
                (void)AudioMixer::FromJsonText(*text, std::filesystem::path(aFile).stem().stem().string(), aFile);
            else
                AssetWarning("[DataCheck] `" + aFile + "` cannot be read");
        });
    }
    if (EndsWith(aFile, ".skeleton.json")) {
        return ProblemsWhile([&] {
            if (!SkeletonJson::LoadFile(aFile))
                AssetWarning("[DataCheck] `" + aFile + "` is no rig");
        });
    }
    // Pictures are checked without a graphics device: the file must decode, and an atlas's sprites
    // must lie inside its picture.
    if (EndsWith(aFile, ".png")) {
        return ProblemsWhile([&] {
            if (!PngFile::Read(aFile))
                AssetWarning("[DataCheck] `" + aFile + "` is not a readable PNG");
        });
    }
    if (EndsWith(aFile, ".atlas.json"))
        return ProblemsWhile([&] { CheckAtlas(aFile); });
    // Templates, pictures and atlases have returned above, so of the built-in kinds this serves
    // data assets, sounds and materials, along with endings modules have registered. The ending is
    // passed to LoadObject because the path alone could find a neighbour of another kind.
    for (const std::string& suffix : Assets::Suffixes()) {
        if (EndsWith(aFile, suffix)) {
            return ProblemsWhile([&] {
                // A file that fails says why.
                const std::shared_ptr<Object> asset = Assets::LoadObject(ResourcePath(aRoot, aFile, suffix), suffix);
                // A failed load leaves nothing to look at, and the registered asset checks are
                // meant for data assets alone.
                if (asset == nullptr || !EndsWith(aFile, ".asset.json"))
                    return;
                for (const DataCheck::AssetCheck& check : AssetChecks())
                    check(aFile, *asset);
            });
        }
    }
    if (EndsWith(aFile, ".json")) {
        return ProblemsWhile([&] {
            if (const std::optional<std::string> text = Files::ReadText(aFile))
                (void)ParseJsonFile(aFile, *text);
        });
    }
    return 0; // fonts and the like are checked by the modules that register them
}

} // namespace

void DataCheck::RegisterObjectCheck(ObjectCheck aCheck) { ObjectChecks().push_back(std::move(aCheck)); }

void DataCheck::RegisterValidator(std::string aSuffix, Validator aValidator) {
    for (auto& [suffix, validator] : Validators()) {
        if (suffix == aSuffix) {
            validator = std::move(aValidator);
            return;
        }
    }
    // CheckFile stops at the first match, so the order of this list decides which validator runs.
    // Endings of equal length stay in the order they were registered.
    Validators().emplace_back(std::move(aSuffix), std::move(aValidator));
    // Longer endings first, so ".mixer.json" wins over a plain ".json".
    std::stable_sort(Validators().begin(), Validators().end(),
                     [](const auto& aA, const auto& aB) { return aA.first.size() > aB.first.size(); });
}

void DataCheck::RegisterAssetCheck(AssetCheck aCheck) { AssetChecks().push_back(std::move(aCheck)); }

DataCheck::Result DataCheck::Run(const std::string& aRoot) {
    Result result;
    std::error_code error;
    if (!std::filesystem::is_directory(aRoot, error)) {
        AssetWarning("[DataCheck] `" + aRoot + "` is not a folder");
        // This warning is logged outside ProblemsWhile, so it is counted by hand.
        result.problems = 1;
        return result;
    }
    Assets::SetRoot(aRoot);
    // Read back rather than taken from aRoot because SetRoot trims trailing slashes, and
    // ResourcePath relies on the root's exact length.
    const std::string root = Assets::Root();
    ProjectSettings settings;
    // The settings live outside the lambda because their scene list is needed after it.
    result.problems += ProblemsWhile([&] {
        settings.Load(root + "/ProjectSettings.json");
        settings.Apply();
        (void)PhysicsSettings2D::LoadProjectSettings(root + "/ProjectSettings.json"); // its section warns for itself
    });
    // Counted by hand again, one problem for each listed scene without a file.
    for (const std::string& scene : settings.scenes) {
        if (!Files::IsFile(root + "/" + scene + ".scene.json")) {
            ++result.problems;
            AssetWarning("[DataCheck] `" + root + "/ProjectSettings.json` lists scene `" + scene + "`, which has no file `" + scene +
                         ".scene.json`");
        }
    }
    std::vector<std::string> files;
    // With error codes, a folder that cannot be walked ends the loop instead of throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error))
            files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end()); // a stable report
    for (const std::string& file : files) {
        // The settings had their own check above, so they are neither checked again nor counted.
        // Every other file counts, even one whose ending has no check.
        if (EndsWith(file, "/ProjectSettings.json"))
            continue;
        ++result.files;
        result.problems += CheckFile(root, file);
    }
    // Releases the assets cached during the check, so that later loads read from disk again.
    Assets::ClearCache();
    return result;
}

} // namespace Platform
