/*
 * Pins the text that name() gives for states of DrawState, FlipState and KickState, so renaming a
 * word breaks the test before it breaks the data that asks for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "minigames/carddrawstates.h"
#include "minigames/flipcardstates.h"
#include "minigames/penaltykickstates.h"

namespace {

// The mini-games' state words: the tutorial data asks for them by name
// ("STATE PICKED") and the traces print them.
TEST(MiniGameStateWords, AreTheGameWords) {
  // Each enum has its own overload of name(), so words may repeat between them: Wait is "WAIT" for
  // both FlipState and KickState. None gives an empty word, and the side states use a hyphen, as
  // in "SHOW-SIDE".
  const std::pair<std::string_view, std::string_view> cases[] = {
      {name(DrawState::None), ""},
      {name(DrawState::Begin), "BEGIN"},
      {name(DrawState::Random), "RANDOM"},
      {name(DrawState::Picked), "PICKED"},
      {name(DrawState::Move), "MOVE"},
      {name(DrawState::End), "END"},
      {name(FlipState::None), ""},
      {name(FlipState::Show), "SHOW"},
      {name(FlipState::ShowSide), "SHOW-SIDE"},
      {name(FlipState::Check), "CHECK"},
      {name(FlipState::Wait), "WAIT"},
      {name(FlipState::HideSide), "HIDE-SIDE"},
      {name(FlipState::Hide), "HIDE"},
      {name(FlipState::Lie), "LIE"},
      {name(KickState::None), ""},
      {name(KickState::Wait), "WAIT"},
      {name(KickState::Power), "POWER"},
      {name(KickState::Move), "MOVE"},
      {name(KickState::EndWait), "END-WAIT"},
      {name(KickState::End), "END"},
  };
  for (const auto& [got, word] : cases) {
    SCOPED_TRACE(std::string(word));
    EXPECT_EQ(got, word);
  }
}

}  // namespace
