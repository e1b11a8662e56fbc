// WebAudioBackend: the game's sounds through the browser's Web Audio. A script processor node pulls
// the voice mixer's mix on the page's thread, between frames. Browsers keep a page's audio silent
// until the player first touches, clicks or types, so the front end calls Resume from the handlers
// of those events; until then (and where the browser has no Web Audio) nothing is heard, and
// KeepTime plays the mix into nothing, so that the music is where it should be when sound starts
// and the sounds of the minutes before do not all start at once.
#pragma once

#include "app/frontend/MixerAudioBackend.h"

#include <vector>

namespace Velmora::App {

class WebAudioBackend : public MixerAudioBackend {
public:
    WebAudioBackend();
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    // Call from the handler of a touch, click or key event: lets the sound start.
    void Resume();
    // Call once a frame with the game seconds it ran: while nothing is heard, the mixer moves on by
    // as much.
    void KeepTime(float seconds);

private:
    int rate_ = 0;
    double framesDue_ = 0.0;
    std::vector<float> unheard_;
};

} // namespace Velmora::App
