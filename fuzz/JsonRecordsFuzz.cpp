// Any text read as each JSON record the game reads from outside: the saved game, a leaderboard
// answer and the cached board. Reading never fails other than by giving none, and what it gives
// writes out as JSON that reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/JsonReader.h"
#include "engine/JsonWriter.h"
#include "leaderboard/RankAPI.h"
#include "leaderboard/RankData.h"
#include "persistence/GameSaveData.h"

namespace {

template <class Record>
void ReadsBackWhatItRead(std::string_view text) {
    const auto record = engine::JsonReader::Parse<Record>(text);
    if (!record)
        return;
    engine::JsonWriter writer;
    const std::string written = writer.Write(*record);
    const auto again = engine::JsonReader::Parse<Record>(written);
    engine::JsonWriter rewriter;
    if (!again || rewriter.Write(*again) != written)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadsBackWhatItRead<GAME::GameSaveData>(text);
    ReadsBackWhatItRead<GAME::RankAPI>(text);
    ReadsBackWhatItRead<GAME::RankData>(text);
    return 0;
}
