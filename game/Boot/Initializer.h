// Initializer: the one component of the boot scene, where the game starts. It fixes the frame rate,
// starts the app-analytics service, records the application version and loads the player's current
// level in the background, showing the load's progress until the level scene takes over.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Quenwick::Velmora {

class Initializer : public Engine::Component {
public:
    static constexpr std::string_view GameVersionKey = "GameVersion";

    static void Describe(Engine::TypeBuilder<Initializer>& type);

    // The application version recorded at the last start, from the current runtime's settings store;
    // empty before the first start.
    static std::string GameVersion();

    // Shows a load progress of 0..1 as the image's fill and a whole percentage. From 0.9 on, where a
    // held load waits only for its activation, it shows the load as complete.
    void ShowProgress(float progress);

    void OnCreate() override;
    void OnStart() override;

private:
    static void SetGameVersion(std::string_view version);

    void InitializeScreen();
    void LoadScene();
    // Loads the current level with its activation held back until the display reads complete.
    Engine::Routine StartLoadProgress();
    // A stored index outside the level list is replaced by the one of the level loaded, so that the
    // level number shown and reported, and the next level after it, follow the level played.
    void StoreFoldedLevelIndex();
    void RecordGameVersion();
    // A level that cannot load is reported where the player looks, instead of a display that waits.
    void ShowLoadError(const std::string& levelName, const std::string& reason);

    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<Engine::Image> progressSliderImage;
};

} // namespace Quenwick::Velmora
