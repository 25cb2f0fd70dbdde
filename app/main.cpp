/*
 * Starts the program: parses the command line, serves the modes that end early, then creates the
 * Application and runs it. Help, the data check and the scene rebuild return before the
 * Application is constructed; the device description is printed just after it. For an ordinary
 * run, either the named test scene or the first scene of the project settings is set up before Run
 * takes over. Bad options or an unreadable data folder end with exit code 2.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/utils/KelDrawer.h"
#include "platform/app/Application.h"
#include "platform/app/Options.h"
#include "platform/assets/Assets.h"
#include "platform/assets/DataCheck.h"
#include "platform/assets/DataLimits.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneManager.h"
#include "app/TestScenes.h"
#include "game/level/SceneRebuild.h"
#include "game/ui/menus/lobby/LobbyController.h"
#ifdef VEXMIRE_DEV_TOOLS
#include "app/DevTools.h"
#endif

int main(int argc, char** argv) {
    // The program's own name in argv[0] is left out.
    std::vector<std::string> arguments(argv + 1, argv + argc);
#ifdef VEXMIRE_DEV_TOOLS
    // Taken out first, so ParseOptions is never handed this flag.
    const bool devTools = Vexmire::DevTools::TakeFlag(arguments);
#endif
    const Platform::OptionsParseResult parsed = Platform::ParseOptions(arguments);
    if (!parsed.ok) {
        std::fprintf(stderr, "vexmire: %s\n", parsed.error.c_str());
        return 2;
    }
    Platform::LogSink::SetConsoleMarkup(parsed.options.logMarkup);
    if (parsed.options.help) {
        std::fputs(Platform::OptionsHelpText("vexmire").c_str(), stdout);
#ifdef VEXMIRE_DEV_TOOLS
        std::printf("  %-22s  %s\n", Vexmire::DevTools::Flag, "attach the developer overlay (this developer build only)");
#endif
        return 0;
    }
    // Nothing can boot or be checked without the data folder: say so before any window opens.
    std::error_code unreadable;
    (void)std::filesystem::directory_iterator(parsed.options.dataRoot, unreadable);
    // Opening the iterator reports failure through the error code instead of throwing, which
    // catches a folder that exists but cannot be listed.
    if (!Platform::Files::IsDirectory(parsed.options.dataRoot) || unreadable) {
        std::fprintf(stderr, "vexmire: the data folder `%s` does not exist or cannot be read (see --data-root)\n",
                     Platform::EscapeForLog(parsed.options.dataRoot).c_str());
        return 2;
    }
    if (parsed.options.checkData) {
        const Platform::DataCheck::Result result = Platform::DataCheck::Run(parsed.options.dataRoot);
        std::printf("check-data: %d files under %s, %d problems\n", result.files, parsed.options.dataRoot.c_str(), result.problems);
        // Problems in the data give 1, which a script can tell from the 2 used above for a bad
        // command line or folder.
        return result.problems == 0 ? 0 : 1;
    }
    if (!parsed.options.rebuild.empty()) {
        // This path returns before an Application exists, so root, settings and seed are set up
        // here, ahead of Run. The root comes first because the settings path is built from it.
        Platform::Assets::SetRoot(parsed.options.dataRoot);
        Platform::ProjectSettings::Current().Load(Platform::Assets::Root() + "/ProjectSettings.json");
        Platform::ProjectSettings::Current().Apply();
        // Without a seed option each rebuild starts from seed 0, not from a varying one.
        Platform::Random::SeedRun(parsed.options.seed.value_or(0));
        // Nothing is drawn: the templates' textures stay empty without saying so each time.
        Platform::LogSink::SetConsoleEnabled(false);
        // With the console switched off, this listener does the printing: Info goes to stdout, all
        // other severities to stderr. Searching backwards from position 0 can only match at the
        // start, so just the entries that begin with that text are dropped.
        const int echo = Platform::LogSink::AddListener([](const Platform::LogEntry& aEntry) {
            if (aEntry.text.rfind("[Texture] No graphics device is open", 0) != 0)
                std::fprintf(aEntry.severity == Platform::LogSeverity::Info ? stdout : stderr, "%s\n", aEntry.text.c_str());
        });
        const int code = Vexmire::SceneRebuild::Run(parsed.options.rebuild);
        Platform::LogSink::RemoveListener(echo);
        return code;
    }
    Kelmont::KelDrawer::SetVisible(parsed.options.debugLines);
    Platform::Application application(parsed.options);
    if (parsed.options.printDevice) {
        std::fputs(Platform::Device::Describe().c_str(), stdout);
        return 0;
    }
    // Zero or less installs no handler, which also keeps the remainder below from dividing by
    // zero. With 100, a line appears on each frame whose number is a multiple of 100.
    if (const int64_t every = parsed.options.liveCountsEvery; every > 0) {
        // What a long run keeps alive, for leak checks over many frames.
        application.SetFrameHandler([every](int64_t aFrame) {
            if (aFrame % every == 0)
                std::printf("Live at frame %lld: %lld scene objects, %d entities\n", static_cast<long long>(aFrame),
                            static_cast<long long>(Platform::SceneManager::ObjectCount()), Kelmont::KelEngine::EntitiesCount());
        });
    }
    // Requested before the start scene is loaded below, so the request is already made when the
    // game comes up.
    if (!parsed.options.level.empty()) {
        Vexmire::LobbyController::RequestSceneAtLobby(parsed.options.level);
    }
    // A test scene replaces the start scene. The developer overlay is installed only in the other
    // branch, so its flag has no effect here.
    if (!parsed.options.testScene.empty()) {
        Vexmire::InstallTestScene(parsed.options.testScene, parsed.options.dataRoot);
    } else if (const auto& scenes = Platform::ProjectSettings::Current().scenes; !scenes.empty()) {
        // The start scene holds the game's composition root, which boots everything else.
        (void)Platform::SceneManager::LoadSceneAsync(scenes.front());
#ifdef VEXMIRE_DEV_TOOLS
        if (devTools)
            Vexmire::DevTools::Install();
#endif
    }
    return application.Run();
}
