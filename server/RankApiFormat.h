#pragma once

#include <cstdint>
#include <string>

#include "server/Board.h"
#include "server/MsgCode.h"

namespace server {

// The JSON of a RankAPI answer: STATUS, TIME, MSG, TOKEN, MSG_CODE and DATA, with the RankData
// and RankDataItem fields in the order the game's records declare them.
class RankApiFormat {
  public:
    // STATUS repeats the HTTP status; TIME is the server's clock in seconds since 1970 UTC; TOKEN
    // is always empty, as the protocol has no sessions. Without a board DATA is an empty RankData,
    // so every answer reads as the same record. topLists is TopLists' text, spliced in as it
    // stands; without it the lists are empty.
    static std::string Answer(int status, MsgCode code, const std::string& message,
                              std::int64_t time, const Board* board, const std::string* topLists);
    // The same answer up to its top lists, which end it: their text and then ANSWER_END follow.
    static std::string AnswerHead(int status, MsgCode code, const std::string& message,
                                  std::int64_t time, const Board& board, std::size_t room);
    static constexpr const char* ANSWER_END = "}}";

    // The four top lists as the members that end a RankData, written once for every answer
    // that shows them. Devices that never chose a nickname show their default one.
    static std::string TopLists(const Board::Tops& tops);
};

}  // namespace server
