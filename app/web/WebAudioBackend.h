// WebAudioBackend: the game's sounds through the browser's Web Audio. A script processor node pulls
// the voice mixer's mix on the page's thread, between frames. Browsers keep a page's audio silent
// until the player first touches, clicks or types, so the front end calls Resume from the handlers
// of those events; until then (and where the browser has no Web Audio) nothing is heard.
#pragma once

#include "app/frontend/MixerAudioBackend.h"

namespace Velmora::App {

class WebAudioBackend : public MixerAudioBackend {
public:
    WebAudioBackend();
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    // Call from the handler of a touch, click or key event: lets the sound start.
    void Resume();
};

} // namespace Velmora::App
