/*
 * Keeps places sorted in a list of short runs, with two arrays beside it that hold each run's last
 * place and the number of entries before it. A search picks the run from the last places, then the
 * position inside that run. Insert and Erase change one run, split or merge it to keep its length
 * in bounds, and end with Recount. The three vectors must stay the same length and in step, or
 * searches land in the wrong run.
 */
#include "server/RankOrder.h"

#include <algorithm>
#include <iterator>

namespace server {

void RankOrder::Clear() {
    runs_.clear();
    lasts_.clear();
    ahead_.clear();
}

std::size_t RankOrder::RunFor(const Place& place) const {
    return static_cast<std::size_t>(std::lower_bound(lasts_.begin(), lasts_.end(), place) -
                                    lasts_.begin());
}

RankOrder::Run::const_iterator RankOrder::PositionIn(const Run& run, const Place& place) {
    return std::lower_bound(run.begin(), run.end(), place,
                            [](const Entry& entry, const Place& key) { return entry.place < key; });
}

void RankOrder::Insert(const Place& place, const std::string& deviceId) {
    if (runs_.empty()) {
        runs_.push_back({{place, &deviceId}});
        lasts_.push_back(place);
        ahead_.push_back(0);
        return;
    }
    // Past every last place it ends the last run.
    std::size_t index = std::min(RunFor(place), runs_.size() - 1);
    Run& run = runs_[index];
    run.insert(PositionIn(run, place), {place, &deviceId});
    lasts_[index] = run.back().place;
    SplitIfLong(index);
    // The counts up to this run are unchanged by the insert. If the run was split, this also fills
    // in the 0 that SplitIfLong left for the new one.
    Recount(index + 1);
}

// Finds the entry by place alone, so no two devices may share a place. A place that is not there
// changes nothing.
void RankOrder::Erase(const Place& place) {
    std::size_t index = RunFor(place);
    if (index == runs_.size())
        return;
    Run& run = runs_[index];
    auto at = PositionIn(run, place);
    if (at == run.end() || !(at->place == place))
        return;
    run.erase(at);
    if (run.empty()) {
        RemoveRun(index);
    } else {
        lasts_[index] = run.back().place;
        MergeIfShort(index);
    }
    // Still the right start when the run was merged into the one before it, as that run's own
    // count of entries ahead did not change.
    Recount(index);
}

void RankOrder::SplitIfLong(std::size_t index) {
    Run& run = runs_[index];
    if (run.size() <= MAX_RUN)
        return;
    // At 257 entries, 128 stay and 129 move to the new run.
    auto middle = run.begin() + static_cast<std::ptrdiff_t>(run.size() / 2);
    Run upper(middle, run.end());
    run.erase(middle, run.end());
    lasts_[index] = run.back().place;
    auto next = static_cast<std::ptrdiff_t>(index + 1);
    lasts_.insert(lasts_.begin() + next, upper.back().place);
    ahead_.insert(ahead_.begin() + next, 0);
    // Comes last because it empties upper, whose last place was needed above, and may move the
    // runs that run refers to.
    runs_.insert(runs_.begin() + next, std::move(upper));
}

// A short run joins a neighbour it fits with, so erasures cannot leave many tiny runs.
void RankOrder::MergeIfShort(std::size_t index) {
    if (runs_[index].size() >= MAX_RUN / 4)
        return;
    std::size_t first = 0;
    // The next run is tried first: 63 entries join a neighbour of 193, making 256, but not one of
    // 194.
    if (index + 1 < runs_.size() && runs_[index].size() + runs_[index + 1].size() <= MAX_RUN) {
        first = index;
    } else if (index > 0 && runs_[index - 1].size() + runs_[index].size() <= MAX_RUN) {
        first = index - 1;
    } else {
        return;
    }
    Run& into = runs_[first];
    Run& from = runs_[first + 1];
    into.insert(into.end(), from.begin(), from.end());
    lasts_[first] = into.back().place;
    RemoveRun(first + 1);
}

void RankOrder::RemoveRun(std::size_t index) {
    auto at = static_cast<std::ptrdiff_t>(index);
    runs_.erase(runs_.begin() + at);
    lasts_.erase(lasts_.begin() + at);
    ahead_.erase(ahead_.begin() + at);
}

void RankOrder::Recount(std::size_t fromRun) {
    // The first run has nothing before it and no predecessor to add up from, so the loop has to
    // start at 1.
    if (fromRun == 0 && !ahead_.empty()) {
        ahead_[0] = 0;
        fromRun = 1;
    }
    for (std::size_t index = fromRun; index < runs_.size(); ++index)
        ahead_[index] = ahead_[index - 1] + runs_[index - 1].size();
}

std::size_t RankOrder::CountAhead(const Place& place) const {
    std::size_t index = RunFor(place);
    if (index == runs_.size())
        return runs_.empty() ? 0 : ahead_.back() + runs_.back().size();
    const Run& run = runs_[index];
    // With runs of 200 and 100 entries, position 5 in the second gives 200 + 5 = 205.
    return ahead_[index] + static_cast<std::size_t>(PositionIn(run, place) - run.begin());
}

void RankOrder::VisitFirst(std::size_t count,
                           const std::function<void(const std::string&)>& visit) const {
    for (const Run& run : runs_) {
        for (const Entry& entry : run) {
            if (count == 0)
                return;
            visit(*entry.deviceId);
            --count;
        }
    }
}

}  // namespace server
