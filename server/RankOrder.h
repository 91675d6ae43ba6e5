#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace server {

// The devices of a board in rank order, answering "how many rank ahead of this place" in a few
// cache lines: the order is cut into short sorted runs, with each run's last place and the
// count of entries before it kept in flat arrays. A search touches those arrays and one run,
// where a node-based tree chases a pointer per level. Insert and erase move at most one run's
// entries and recount the runs after it. Not thread-safe.
class RankOrder {
  public:
    struct Place {
        std::int64_t score = 0;
        std::int64_t reached = 0;
        // The higher score ranks first; of equal scores the one reached first.
        bool operator<(const Place& other) const {
            return score != other.score ? score > other.score : reached < other.reached;
        }
        bool operator==(const Place& other) const = default;
    };

    void Clear();
    // deviceId must outlive its entry.
    void Insert(const Place& place, const std::string& deviceId);
    // The place must be in the order.
    void Erase(const Place& place);
    // Entries that rank ahead of place.
    std::size_t CountAhead(const Place& place) const;
    // The first count devices in rank order.
    void VisitFirst(std::size_t count, const std::function<void(const std::string&)>& visit) const;

  private:
    // Long enough that the arrays stay short, short enough that moving a run is cheap.
    static constexpr std::size_t MAX_RUN = 256;

    struct Entry {
        Place place;
        const std::string* deviceId;
    };
    using Run = std::vector<Entry>;

    // The first run whose last place is not ahead of place: where place is or would go.
    std::size_t RunFor(const Place& place) const;
    static Run::const_iterator PositionIn(const Run& run, const Place& place);
    void SplitIfLong(std::size_t run);
    void MergeIfShort(std::size_t run);
    void RemoveRun(std::size_t run);
    void Recount(std::size_t fromRun);

    std::vector<Run> runs_;  // never empty ones
    std::vector<Place> lasts_;
    std::vector<std::size_t> ahead_;
};

}  // namespace server
