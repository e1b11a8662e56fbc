// WebFrontEnd: the canvas's context, the page's input events and the animation-frame loop.
#include "app/web/WebFrontEnd.h"

#include "app/web/WebAudioBackend.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/GameRuntime.h"
#include "game/Managers/LevelManager.h"
#include "game/Player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <string_view>

namespace Velmora::App {

namespace {

// Frames longer than this (a tab in the background, a breakpoint) are taken as this long, so the
// game does not leap ahead.
constexpr float LongestFrame = 0.1f;
// The length given to the first frame, which has no earlier one to measure from.
constexpr float FirstFrame = 1.0f / 60.0f;
constexpr const char* DebugMenuTemplate = "Templates/UI/DebugMenu.json";
constexpr const char* FontFile = "/fonts/DejaVuSans.ttf";
constexpr const char* BoldFontFile = "/fonts/DejaVuSans-Bold.ttf";

// One character typed, as the browser names the key: a printable character is its own name.
bool IsTypedCharacter(std::string_view key) {
    if (key.empty())
        return false;
    const auto lead = static_cast<unsigned char>(key[0]);
    // The lead byte tells how long one UTF-8 character is, and the key must be exactly that long.
    // "a" passes with one byte and "é" with two, while "Enter" is five bytes where its "E"
    // promises one, so named keys are rejected.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    return key.size() == length && (lead >= 0x20 && lead != 0x7f);
}

} // namespace

std::unique_ptr<WebFrontEnd> WebFrontEnd::Open(Quenwick::Velmora::GameRuntime& game, WebAudioBackend& audio,
                                               const PageOptions& options, std::string& error) {
    // The constructor only stores its arguments, since it cannot report a failure; OpenContext
    // does the work that can fail. On failure the unique_ptr runs the destructor, which copes with
    // a missing view or context.
    std::unique_ptr<WebFrontEnd> frontEnd(new WebFrontEnd(game, audio, options));
    if (!frontEnd->OpenContext(error))
        return nullptr;
    // Comes after OpenContext because the handlers use view_ without a null check.
    frontEnd->ListenForInput();
    return frontEnd;
}

WebFrontEnd::WebFrontEnd(Quenwick::Velmora::GameRuntime& game, WebAudioBackend& audio,
                         const PageOptions& options)
    : game_(game), audio_(audio), options_(options) {}

WebFrontEnd::~WebFrontEnd() {
    // The loop and the listeners hold a plain pointer to this object, so they must stop before
    // anything is torn down. The second call removes every listener registered through
    // Emscripten's HTML5 interface, not just the ones added here.
    emscripten_cancel_main_loop();
    emscripten_html5_remove_all_event_listeners();
    // The view frees GL objects, so it goes while its context is still there.
    view_.reset();
    if (context_ > 0)
        emscripten_webgl_destroy_context(context_);
}

bool WebFrontEnd::OpenContext(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    // Fills in the defaults, so it must come before the fields set below.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // Opaque, and without multisampling: a phone's or a software renderer's fill rate goes to the
    // game's own pixels, and the widgets smooth their own edges.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    context_ = emscripten_webgl_create_context(Canvas, &attributes);
    // Handles of real contexts are positive; zero or a negative result code means failure.
    if (context_ <= 0) {
        error = "this browser has no WebGL 2";
        return false;
    }
    // GL calls go to the current context, so this must come before the view is made. FitCanvas
    // also runs first, so the canvas already has its real size by then.
    emscripten_webgl_make_context_current(context_);
    FitCanvas();
    view_ = std::make_unique<GameView>(game_.runtime(), FontFile, BoldFontFile);
    error = view_->error();
    // An empty text from the view means success; otherwise Open hands the view's error to its
    // caller.
    return error.empty();
}

// The callbacks are C function pointers, so the lambdas capture nothing and get the object back
// through the user data pointer. A handler that returns true stops the browser's default action
// for that event.
void WebFrontEnd::ListenForInput() {
    const auto touch = [](int type, const EmscriptenTouchEvent* event, void* self) -> EM_BOOL {
        return static_cast<WebFrontEnd*>(self)->OnTouch(type, *event);
    };
    const auto mouse = [](int type, const EmscriptenMouseEvent* event, void* self) -> EM_BOOL {
        return static_cast<WebFrontEnd*>(self)->OnMouse(type, *event);
    };
    const auto key = [](int, const EmscriptenKeyboardEvent* event, void* self) -> EM_BOOL {
        return static_cast<WebFrontEnd*>(self)->OnKey(*event);
    };
    // The canvas is enough for all four touch events: the browser sends a touch's moves and its
    // end to the element where it began, even when the finger leaves it.
    emscripten_set_touchstart_callback(Canvas, this, EM_TRUE, touch);
    emscripten_set_touchmove_callback(Canvas, this, EM_TRUE, touch);
    emscripten_set_touchend_callback(Canvas, this, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(Canvas, this, EM_TRUE, touch);
    emscripten_set_mousedown_callback(Canvas, this, EM_TRUE, mouse);
    // Moves and releases off the canvas still belong to a drag that started on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, key);
}

void WebFrontEnd::Start() {
    // A rate of 0 asks for the browser's animation frames, and EM_FALSE makes the call return to
    // its caller instead of unwinding the stack. The object must stay alive after that, until its
    // destructor cancels the loop.
    emscripten_set_main_loop_arg([](void* self) { static_cast<WebFrontEnd*>(self)->Frame(); }, this, 0,
                                 EM_FALSE);
}

void WebFrontEnd::Frame() {
    const double now = emscripten_get_now();
    // The clock is in milliseconds: frames at 1000 and 1016 give 0.016 s, while a gap of 5 s is
    // cut to 0.1 s.
    const float delta = lastFrameMs_ > 0.0
                            ? std::min(static_cast<float>((now - lastFrameMs_) / 1000.0), LongestFrame)
                            : FirstFrame;
    lastFrameMs_ = now;
    // Every step gets the full delta, not a share of it: at speed 4 a shown frame of 0.016 s runs
    // four game frames and 0.064 s of game time.
    for (int i = 0; i < options_.speed; ++i) {
        game_.runtime().Frame(delta);
        view_->AfterGameFrame(delta);
        ++gameFrames_;
    }
    // One call covers all the steps above, so the silent mixer moves on by the same game time.
    audio_.KeepTime(delta * static_cast<float>(options_.speed));
    // Measured again on every frame, which catches a resized window or a turned phone before
    // drawing.
    FitCanvas();
    view_->Draw(drawableWidth_, drawableHeight_);
    ++framesShown_;
}

void WebFrontEnd::FitCanvas() {
    emscripten_get_element_css_size(Canvas, &cssWidth_, &cssHeight_);
    // A hidden or collapsed canvas can measure 0, so sizes are kept at 1 or more.
    cssWidth_ = std::max(cssWidth_, 1.0);
    cssHeight_ = std::max(cssHeight_, 1.0);
    const double ratio = emscripten_get_device_pixel_ratio();
    // With a ratio of 3, a canvas of 390 by 844 CSS pixels gets 1170 by 2532 device pixels.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    // Setting a canvas's size clears it and its drawing buffer even when the numbers are the same,
    // so an unchanged size is left alone.
    if (width == drawableWidth_ && height == drawableHeight_)
        return;
    drawableWidth_ = width;
    drawableHeight_ = height;
    emscripten_set_canvas_element_size(Canvas, width, height);
}

// The canvas fills the page from its top-left corner, so page and canvas coordinates are the same.
Engine::Vector2 WebFrontEnd::ToScreen(long pageX, long pageY) const {
    // Fitted to the CSS size, not the drawable one, because the browser reports event positions in
    // CSS pixels.
    const ScreenViewport viewport = ScreenViewport::Fit(static_cast<int>(std::lround(cssWidth_)),
                                                        static_cast<int>(std::lround(cssHeight_)));
    return viewport.ToScreen({static_cast<float>(pageX), static_cast<float>(pageY)});
}

// Every touch is the page's own: the browser neither scrolls nor zooms, nor makes mouse events of it.
bool WebFrontEnd::OnTouch(int type, const EmscriptenTouchEvent& event) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& point = event.touches[i];
        // The list also holds fingers that are down but took no part in this event.
        if (!point.isChanged)
            continue;
        const Engine::Vector2 screen = ToScreen(point.clientX, point.clientY);
        // The first finger down becomes the pointer until it lifts. If finger 0 holds it and
        // finger 1 lands, finger 1 falls to the next branch and is skipped. If finger 0 then
        // lifts, finger 1 does not take over; the next new touch does.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && finger_ == -1) {
            finger_ = point.identifier;
            view_->PointerDown(screen);
        } else if (point.identifier != finger_) {
            continue;
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            view_->PointerMove(screen);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            // A cancelled touch ends like a lifted one, so the view is not left with a pointer
            // held down.
            finger_ = -1;
            view_->PointerUp(screen);
        }
    }
    // Browsers count the end of a touch, not its start, as the gesture that may start audio. Any
    // finger will do, not just the pointer.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND)
        audio_.Resume();
    return true;
}

bool WebFrontEnd::OnMouse(int type, const EmscriptenMouseEvent& event) {
    // While a finger is the pointer the mouse is ignored, so the view follows one pointer at a
    // time.
    if (finger_ != -1)
        return false;
    const Engine::Vector2 screen = ToScreen(event.clientX, event.clientY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        // Ahead of the button check, so a press of any button can start the sound.
        audio_.Resume();
        if (event.button != 0 || mouseHeld_)
            return false;
        mouseHeld_ = true;
        view_->PointerDown(screen);
        return true;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        // Passed on with no button held too, so the view also sees plain hovering.
        view_->PointerMove(screen);
        return false;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        // The release is heard on the whole window, so one whose press did not start on the canvas
        // is dropped here.
        if (event.button != 0 || !mouseHeld_)
            return false;
        mouseHeld_ = false;
        view_->PointerUp(screen);
        return false;
    default:
        return false;
    }
}

// F1 opens the debug menu, as in the window; a field being edited takes the typing.
bool WebFrontEnd::OnKey(const EmscriptenKeyboardEvent& event) {
    audio_.Resume();
    const std::string_view key = event.key;
    UiPointer& widgets = view_->widgets();
    if (key == "F1") {
        view_->OpenDebugMenu(DebugMenuTemplate);
        return true;
    }
    // Without a field being edited, or with a modifier held, the key is left to the browser, so
    // its shortcuts such as reload or copy keep working.
    if (!widgets.editing() || event.ctrlKey || event.metaKey || event.altKey)
        return false;
    if (key == "Enter" || key == "Escape")
        widgets.EndEdit();
    else if (key == "Backspace")
        widgets.Backspace();
    else if (IsTypedCharacter(key))
        widgets.TypeText(std::string(key));
    else
        return false;
    return true;
}

const char* WebFrontEnd::State() {
    nlohmann::json state;
    Engine::Runtime& runtime = game_.runtime();
    state["scene"] = runtime.activeScene().name();
    state["framesShown"] = framesShown_;
    state["gameFrames"] = gameFrames_;
    // The game's clocks: unscaled since the page started, scaled since the level loaded.
    state["gameSeconds"] = runtime.time().unscaledTimeExact();
    state["levelSeconds"] = runtime.time().timeSinceLevelLoad();
    state["canvas"] = {{"width", cssWidth_},
                       {"height", cssHeight_},
                       {"drawableWidth", drawableWidth_},
                       {"drawableHeight", drawableHeight_}};
    // Stays null when there is no level manager or no player, so the key is present either way.
    state["runner"] = nullptr;
    const auto& level = Quenwick::Velmora::Managers::LevelManager::Instance();
    if (const auto* runner = level ? level->Player() : nullptr) {
        const Engine::Vector3 position = runner->transform().position();
        state["runner"] = {{"x", position.x}, {"z", position.z}};
    }
    // The same fit as in ToScreen, used the other way round, so a press at a reported position
    // lands on that button.
    const ScreenViewport viewport = ScreenViewport::Fit(static_cast<int>(std::lround(cssWidth_)),
                                                        static_cast<int>(std::lround(cssHeight_)));
    nlohmann::json buttons = nlohmann::json::array();
    for (const Engine::Widget* widget : view_->contents().widgets()) {
        const auto* button = dynamic_cast<const Engine::Button*>(widget);
        if (button == nullptr || !button->alive())
            continue;
        const Engine::UiRect rect = button->canvasRect();
        // The canvas's y grows upwards and the page's downwards, so the top left corner takes the
        // rectangle's largest y; this keeps the height below positive.
        const Engine::Vector2 topLeft = viewport.ToWindow({rect.min.x, rect.max.y});
        const Engine::Vector2 bottomRight = viewport.ToWindow({rect.max.x, rect.min.y});
        buttons.push_back({{"name", button->gameObject().path()},
                           {"x", topLeft.x},
                           {"y", topLeft.y},
                           {"width", bottomRight.x - topLeft.x},
                           {"height", bottomRight.y - topLeft.y},
                           {"interactable", button->acceptsInput()}});
    }
    state["buttons"] = std::move(buttons);
    // Kept in a member because the returned pointer refers to its characters; the next call
    // overwrites them.
    state_ = state.dump();
    return state_.c_str();
}

} // namespace Velmora::App
