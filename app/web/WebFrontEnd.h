// WebFrontEnd: the game in the browser's page. It owns the WebGL 2 context of the page's canvas,
// which fills the window at the device's pixel ratio (on a phone held upright, the whole screen
// with bars above and below the game's portrait screen); it turns touches (the first finger is
// the pointer), the mouse and keys into the game's pointer and widget actions, runs the game once
// for each frame the browser shows, and draws through the shared GameView.
#pragma once

#include "app/frontend/GameView.h"
#include "app/web/PageOptions.h"

#include <emscripten/html5.h>
#include <memory>
#include <string>

namespace Quenwick::Velmora {
class GameRuntime;
} // namespace Quenwick::Velmora

namespace Velmora::App {

class WebAudioBackend;

class WebFrontEnd {
public:
    // The canvas the page draws on, as a CSS selector.
    static constexpr const char* Canvas = "#canvas";

    // Opens the canvas's context over `game`, which must outlive the front end, as `options` say;
    // `audio` is the game's audio backend, resumed on the player's first touch. Null, with the
    // reason in `error`, when the browser has no WebGL 2.
    static std::unique_ptr<WebFrontEnd> Open(Quenwick::Velmora::GameRuntime& game, WebAudioBackend& audio,
                                             const PageOptions& options, std::string& error);
    ~WebFrontEnd();
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    // Runs a frame (as many game frames as the options' speed) and draws it at every animation frame
    // of the browser, from now on, for as long as the page lives.
    void Start();
    // What the page shows and plays now, as one JSON object, for the page's read-only state hook:
    // the active scene, frame counts and the game's clocks, the runner's position, the canvas's size
    // and the buttons on screen with their rectangles in CSS pixels of the page. Valid until the next
    // call.
    const char* State();

private:
    WebFrontEnd(Quenwick::Velmora::GameRuntime& game, WebAudioBackend& audio, const PageOptions& options);
    bool OpenContext(std::string& error);
    void ListenForInput();
    void Frame();
    // Keeps the canvas's pixels matched to its size on the page times the pixel ratio.
    void FitCanvas();
    // A point of the page in CSS pixels, as the game's screen measures it.
    Engine::Vector2 ToScreen(long pageX, long pageY) const;
    bool OnTouch(int type, const EmscriptenTouchEvent& event);
    bool OnMouse(int type, const EmscriptenMouseEvent& event);
    bool OnKey(const EmscriptenKeyboardEvent& event);

    Quenwick::Velmora::GameRuntime& game_;
    WebAudioBackend& audio_;
    PageOptions options_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<GameView> view_;
    // The canvas's size on the page in CSS pixels, and its drawable in device pixels.
    double cssWidth_ = 1.0;
    double cssHeight_ = 1.0;
    int drawableWidth_ = 1;
    int drawableHeight_ = 1;
    // The touch that acts as the pointer while it is down; -1 for none.
    long finger_ = -1;
    bool mouseHeld_ = false;
    double lastFrameMs_ = 0.0;
    long framesShown_ = 0;
    long gameFrames_ = 0;
    std::string state_;
};

} // namespace Velmora::App
