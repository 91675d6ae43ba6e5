/*
 * Picks a praise word at random from the list that matches the score's tier.
 */
#include "core/PlayerChat.h"

#include "core/Message.h"
#include "engine/Text.h"
#include "platform/Utils.h"

namespace GAME {

namespace {
constexpr int BIG_SCORE = 1000;
constexpr int GOOD_SCORE = 500;

template <std::size_t N>
std::string_view Pick(const std::array<std::string_view, N>& words) {
    return words[std::size_t(TROX::Utils::GetCosmeticRandomInt(0, int(N) - 1))];
}
}  // namespace

void PlayerChat::InitChat(int score) {
    // The higher limit is tested first, since 1000 also passes the lower one. Below 500 the label
    // is emptied, so a reused bubble shows no earlier word.
    if (score >= BIG_SCORE)
        chatLabel->SetText(Pick(Message::CHATS));
    else if (score >= GOOD_SCORE)
        chatLabel->SetText(Pick(Message::CHATS_2));
    else
        chatLabel->SetText("");
}

}  // namespace GAME
