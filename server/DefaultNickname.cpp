/*
 * Hashes the device id and uses separate parts of the hash to pick an adjective, an animal and a
 * number.
 */
#include "server/DefaultNickname.h"

#include <array>
#include <cstdint>

namespace server {

namespace {

// Reordering or replacing words here or in ANIMALS renames existing devices.
constexpr std::array<const char*, 32> ADJECTIVES = {
    "Brave",  "Swift", "Lucky",  "Sunny", "Clever", "Jolly",  "Mighty", "Quiet",
    "Happy",  "Bold",  "Calm",   "Eager", "Fancy",  "Gentle", "Zesty",  "Witty",
    "Nimble", "Rapid", "Merry",  "Proud", "Royal",  "Shiny",  "Silly",  "Sly",
    "Snappy", "Spicy", "Sturdy", "Tiny",  "Vivid",  "Wild",   "Cosmic", "Golden"};

constexpr std::array<const char*, 32> ANIMALS = {
    "Otter",  "Panda",  "Falcon", "Tiger",  "Koala", "Fox",   "Owl",    "Lynx",
    "Badger", "Beaver", "Bison",  "Cobra",  "Crane", "Dingo", "Eagle",  "Ferret",
    "Gecko",  "Heron",  "Ibis",   "Jaguar", "Lemur", "Llama", "Moose",  "Newt",
    "Orca",   "Parrot", "Puffin", "Quail",  "Raven", "Seal",  "Walrus", "Yak"};

// 64-bit FNV-1a is fixed by its definition, whereas std::hash may differ between standard
// libraries.
std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace

std::string DefaultNickname::For(std::string_view deviceId) {
    // Bits 0-4 choose the adjective, bits 5-9 the animal, and the rest a number from 0 to 999.
    // Different ids can share a name.
    const std::uint64_t hash = Fnv1a(deviceId);
    return std::string(ADJECTIVES[hash % 32]) + " " + ANIMALS[(hash >> 5) % 32] + " " +
           std::to_string((hash >> 10) % 1000);
}

}  // namespace server
