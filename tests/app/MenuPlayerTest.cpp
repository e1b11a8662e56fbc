// The menu player finds the button a player would press: by what it does or is called before what a
// label says, and never one that could not take a press now.
#include "app/MenuPlayer.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuPlayer, FindsAButtonByWhatItDoesBeforeItsLabelAndOnlyWhenItTakesAPress) {
    Engine::Runtime runtime;
    Engine::GameObject& menu = runtime.CreateObject("WinMenu");
    Engine::GameObject& multiplier = runtime.CreateObject("AdButton", &menu);
    auto& multiplierButton = multiplier.AddComponent<Engine::Button>();
    runtime.CreateObject("Label", &multiplier).AddComponent<Engine::Text>().SetText("CLAIM X6");
    Engine::GameObject& plain = runtime.CreateObject("Plain", &menu);
    auto& plainButton = plain.AddComponent<Engine::Button>();
    Engine::ClickBinding claim;
    claim.target = &menu;
    claim.method = "ClaimCoins";
    plainButton.AddClickBinding(claim);

    EXPECT_EQ(Velmora::App::MenuPlayer::FindButton(menu, "claim"), &plainButton);
    plainButton.SetInteractable(false);
    EXPECT_EQ(Velmora::App::MenuPlayer::FindButton(menu, "claim"), &multiplierButton);
    multiplier.SetActive(false);
    EXPECT_EQ(Velmora::App::MenuPlayer::FindButton(menu, "claim"), nullptr);
}

} // namespace
