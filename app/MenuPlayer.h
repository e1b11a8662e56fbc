// MenuPlayer: answers the end-of-level screens the way a player does, by pressing their buttons. A
// button is recognised as a player recognises it, by what it says or does: a word in its label, in
// its object's name or in the name of the call bound to its click ("Claim" finds the claim button
// whether its label reads CLAIM, its object is ClaimButton or its click calls ClaimCoins). Presses
// go through Button::Click, so a button that is hidden or not interactable yet is not pressed.
#pragma once

#include <string_view>

namespace Engine {
class Button;
class GameObject;
} // namespace Engine

namespace Velmora::App {

class MenuPlayer {
public:
    enum class Screen { None, Win, Lose };

    // Which end screen `root` is the root object of, if any.
    static Screen ScreenOf(const Engine::GameObject& root);
    // Presses the button of the end screen at `root` that `word` names ("Claim" on the win screen,
    // "Retry" or "Skip" on the lose screen), if it takes a press now; true when it was pressed.
    static bool Press(Engine::GameObject& root, std::string_view word);

    // The first button in `root`'s hierarchy that takes a press now and that `word` names; null if none.
    static Engine::Button* FindButton(Engine::GameObject& root, std::string_view word);

private:
    static Engine::Button* Find(Engine::GameObject& root, std::string_view word, bool byLabel);
    // By its object's name or the calls bound to its click.
    static bool Names(const Engine::Button& button, std::string_view word);
};

} // namespace Velmora::App
