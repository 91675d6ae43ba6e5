#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Component.h"

namespace TROX {

// The remote configuration service: typed defaults, a fetch of the game server's values
// ({HOST}remote_config, revalidated with its ETag), activation, and each key's value as text.
// The last fetched and the last activated values live in the preference store, so they survive
// restarts: a fetch that fails leaves the held values, and activating applies what is held.
// Every operation answers on a later frame, on the main thread. Lives in the lasting scene.
class RemoteConfigService : public engine::Component {
  public:
    using Default = std::variant<bool, std::int32_t, float>;
    using Defaults = std::vector<std::pair<std::string, Default>>;
    enum class FetchOutcome { Fetched, NotModified, Failed };

    static constexpr std::string_view PATH = "remote_config";
    static constexpr std::string_view FETCHED_KEY = "REMOTE_CONFIG_FETCHED";
    static constexpr std::string_view ACTIVE_KEY = "REMOTE_CONFIG_ACTIVE";
    static constexpr std::string_view ETAG_KEY = "REMOTE_CONFIG_ETAG";

    static RemoteConfigService* DefaultInstance() { return defaultInstance; }
    // A default as the service hands it out: "true"/"false", decimal digits, shortest float.
    static std::string DefaultText(const Default& value);

    void SetDefaults(Defaults defaults, std::function<void()> then);
    // Always asks the server (a cache expiration of zero): no earlier fetch is reused.
    void Fetch(std::function<void(FetchOutcome)> then);
    // Makes the last fetched values the active ones; the answer says whether anything changed.
    void Activate(std::function<void(bool changed)> then);
    // The active value, else the default, as text; empty when the key has neither.
    std::string GetValue(std::string_view key) const;

  protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void Tick() override;

  private:
    void Later(std::function<void()> answer) { pendingAnswers.push_back(std::move(answer)); }
    void Fetched(long status, bool connectionError, const std::string& body,
                 const std::string& etag, std::function<void(FetchOutcome)> then);

    static inline RemoteConfigService* defaultInstance = nullptr;

    std::map<std::string, std::string, std::less<>> defaults;
    std::map<std::string, std::string, std::less<>> active;
    std::vector<std::function<void()>> pendingAnswers;
};

}  // namespace TROX
