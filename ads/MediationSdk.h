#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ads/AdFormat.h"
#include "engine/Color.h"

namespace TROX {

// What the mediation ad manager asks of its ad SDK, and no more. Every event is raised on the
// main thread from the frame loop, never from inside the call that caused it.
class MediationSdk {
  public:
    enum class Event {
        Loaded,
        LoadFailed,
        Displayed,
        DisplayFailed,
        Clicked,
        Hidden,
        RevenuePaid,
        RewardReceived
    };
    enum class ErrorCode { None, NoFill, DisplayFailed };
    // What an event tells about its ad.
    struct AdInfo {
        std::string adUnitId;
        std::string networkName;
        double revenue = 0;
        ErrorCode errorCode = ErrorCode::None;
    };
    using Handler = std::function<void(const AdInfo&)>;

    static constexpr std::string_view ErrorName(ErrorCode code) {
        switch (code) {
            case ErrorCode::NoFill:
                return "NoFill";
            case ErrorCode::DisplayFailed:
                return "DisplayFailed";
            case ErrorCode::None:
                break;
        }
        return "None";
    }

    virtual ~MediationSdk() = default;

    virtual void OnInitialized(std::function<void()> handler) = 0;
    virtual void SetSdkKey(std::string_view key) = 0;
    virtual void Initialize() = 0;

    // Handlers of one format's event; several may be registered, they run in that order.
    virtual void On(AdFormat format, Event event, Handler handler) = 0;
    // Interstitial, rewarded, app-open and medium rectangle.
    virtual void Load(AdFormat format, std::string_view adUnitId) = 0;
    virtual bool IsReady(AdFormat format, std::string_view adUnitId) const = 0;
    // The full-screen formats.
    virtual void Show(AdFormat format, std::string_view adUnitId) = 0;

    // Banner and medium rectangle: created at the bottom centre of the screen, hidden, and
    // loading from their creation on.
    virtual void CreateView(AdFormat format, std::string_view adUnitId) = 0;
    virtual void SetBackgroundColor(std::string_view adUnitId, engine::Color color) = 0;
    virtual void SetExtraParameter(std::string_view adUnitId, std::string_view key,
                                   std::string_view value) = 0;
    virtual void ShowView(std::string_view adUnitId) = 0;
    virtual void HideView(std::string_view adUnitId) = 0;
    virtual void StartAutoRefresh(std::string_view adUnitId) = 0;
    virtual void StopAutoRefresh(std::string_view adUnitId) = 0;
};

}  // namespace TROX
