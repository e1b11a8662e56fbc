/*
 * Finds the button of an end screen that a word names, and clicks it. The search walks the object
 * tree up to twice, first comparing the word with object names and the methods bound to clicks,
 * then with label texts. Buttons that do not accept input are passed over in both walks, so the
 * same word may find nothing now and a button some frames later.
 */
#include "app/MenuPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/UI/LoseMenu.h"
#include "game/UI/WinMenu.h"

#include <algorithm>
#include <cctype>

namespace Velmora::App {

namespace {

// Ignores case and finds the word anywhere, so "claim" matches "ClaimButton". An empty word
// matches any text that is not empty. The casts matter because std::tolower is undefined for
// negative char values.
bool ContainsWord(std::string_view text, std::string_view word) {
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
}

// What a label reads, without the markup of rich text.
bool LabelsSay(const Engine::GameObject& object, std::string_view word) {
    for (const Engine::Text* label : object.GetComponents<Engine::Text>()) {
        const auto* rich = dynamic_cast<const Engine::RichText*>(label);
        if (ContainsWord(rich != nullptr ? rich->plainText() : label->text(), word))
            return true;
    }
    // The label may sit on an object below the button's own, so the whole subtree is read.
    for (std::size_t child = 0; child < object.childCount(); ++child)
        if (LabelsSay(object.GetChild(child), word))
            return true;
    return false;
}

} // namespace

// Looks at the given object alone and does not descend, so a child of an end screen gives None.
MenuPlayer::Screen MenuPlayer::ScreenOf(const Engine::GameObject& root) {
    if (root.GetComponent<WinMenu>() != nullptr)
        return Screen::Win;
    if (root.GetComponent<LoseMenu>() != nullptr)
        return Screen::Lose;
    return Screen::None;
}

bool MenuPlayer::Press(Engine::GameObject& root, std::string_view word) {
    Engine::Button* button = FindButton(root, word);
    if (button == nullptr)
        return false;
    button->Click();
    return true;
}

Engine::Button* MenuPlayer::FindButton(Engine::GameObject& root, std::string_view word) {
    // What a button does or is called is surer than its label: another button's label may share the
    // word ("CLAIM X6" on the multiplier).
    if (Engine::Button* named = Find(root, word, false))
        return named;
    return Find(root, word, true);
}

// Depth first, parents before children: the first match in that order wins. A matching button that
// takes no input does not end the search, and a later one can still be found.
Engine::Button* MenuPlayer::Find(Engine::GameObject& root, std::string_view word, bool byLabel) {
    for (Engine::Button* button : root.GetComponents<Engine::Button>())
        if (button->acceptsInput() &&
            (byLabel ? LabelsSay(button->gameObject(), word) : Names(*button, word)))
            return button;
    for (std::size_t child = 0; child < root.childCount(); ++child)
        if (Engine::Button* found = Find(root.GetChild(child), word, byLabel))
            return found;
    return nullptr;
}

bool MenuPlayer::Names(const Engine::Button& button, std::string_view word) {
    if (ContainsWord(button.gameObject().name(), word))
        return true;
    for (const Engine::ClickBinding& binding : button.clickBindings())
        if (ContainsWord(binding.method, word))
            return true;
    return false;
}

} // namespace Velmora::App
