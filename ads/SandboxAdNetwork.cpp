/*
 * Plays both ad networks inside the game, without a real one: ads are records with a state, and
 * their answers are delayed functions in a queue. A request changes a record and queues an event,
 * and Tick delivers it on a later frame once its delay has passed. Queued work refers to ads by
 * handle, so an ad destroyed in between just drops its events. The mediation side reuses one
 * record per format and unit, while the second network makes a new one per request. At most one
 * full-screen ad is up at a time, named by onScreen, where 0 means none.
 */
#include "ads/SandboxAdNetwork.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"

namespace TROX {

namespace {

// A few creatives, served in turn, so that two native ads in a row can be told apart. Their
// bodies are short enough for the one line a short slot gives them beside its call to action.
const SecondNetworkSdk::NativeContent NATIVE_ADS[] = {
    {"Test ad · Sandbox Studio",
     "Dino Dash",
     "Roar through the egg valley.",
     "Install",
     {"ad_native_image"},
     "ad_native_icon",
     "ad_choices"},
    {"Test ad · Sandbox Studio",
     "Egg Garden",
     "Grow an egg garden of your own.",
     "Play now",
     {"ad_native_image"},
     "ad_native_icon",
     "ad_choices"},
};

// Accepts a finite number of at least 0 that fills the whole text: "1.5" reads, while "1.5s",
// "-1", "inf" and an empty text do not. A refused text may still have changed out, so use it just
// when the result is true.
bool ReadNumber(const std::string& text, float& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out) &&
           out >= 0;
}

}  // namespace

SandboxAdNetwork::Tuning SandboxAdNetwork::TuningFrom(const engine::Settings& settings,
                                                      engine::Log& log) {
    // Starts from the defaults and overwrites a number once it has read well, so one bad setting
    // costs a warning and leaves the others in effect.
    Tuning tuning;
    auto warn = [&](std::string_view name) {
        log.Warning("ADS -----> setting " + std::string(name) + " = \"" + settings.Get(name) +
                    "\" does not read; the sandbox keeps its default");
    };
    if (!AdFormats::ReadSet(settings.Get("AD_FILL"), tuning.fill))
        warn("AD_FILL");
    if (!AdFormats::ReadSet(settings.Get("AD_DISPLAY_FAIL"), tuning.displayFails))
        warn("AD_DISPLAY_FAIL");
    // One scratch variable serves the three numbers. Reading straight into tuning would let a
    // half-read text such as "2x" replace a default with 2.
    float number = 0;
    if (ReadNumber(settings.Get("AD_LATENCY"), number))
        tuning.latency = number;
    else
        warn("AD_LATENCY");
    if (ReadNumber(settings.Get("AD_REVENUE"), number))
        tuning.revenue = number;
    else
        warn("AD_REVENUE");
    if (ReadNumber(settings.Get("AD_REWARD_SECONDS"), number))
        tuning.rewardSeconds = number;
    else
        warn("AD_REWARD_SECONDS");
    tuning.clickUrl = settings.Get("AD_CLICK_URL");
    return tuning;
}

void SandboxAdNetwork::OnCreated() {
    live = Weak<SandboxAdNetwork>();
    // The click action looks the ad up when it is pressed, so it follows whatever is on screen
    // then and does nothing when that is no ad.
    views = std::make_unique<SandboxAdViews>(
        GetNode(), SandboxAdViews::Actions{[this] { CloseFullScreen(); },
                                           [this] {
                                               if (Ad* ad = Find(onScreen))
                                                   Clicked(*ad);
                                           }});
}

double SandboxAdNetwork::Now() const {
    return GetRuntime().GetClock().RunningSeconds();
}

// Needs to run each frame: it is what delivers the queued events and moves the reward countdown.
void SandboxAdNetwork::Tick() {
    const std::uint64_t frame = GetRuntime().GetClock().FrameCount();
    const double now = Now();
    // Only what was due before this walk began: what the deliveries ask for waits its turn. A
    // vector, unlike a deque, takes no memory while it stays empty: most frames nothing is due.
    std::vector<Pending> due;
    for (auto it = pending.begin(); it != pending.end();) {
        // The frame test keeps an event with delay 0 out of the frame that queued it: queued in
        // frame 10, it comes in frame 11 at the earliest. The 1e-9 absorbs rounding, so an event
        // due right now is not put off by another frame.
        if (it->frame < frame && it->due <= now + 1e-9) {
            // Due events leave the queue before any of them runs, because a delivery may queue
            // more and that would invalidate the iterator. They run in the order they were queued,
            // even when a later one had the shorter delay.
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& event : due)
        event.deliver();
    // Looked up after the deliveries, which may have opened, closed or destroyed the ad on screen.
    if (const Ad* ad = Find(onScreen); ad && ad->format == AdFormat::Rewarded) {
        // Whole seconds are rounded up: with 5 seconds to watch and 1.2 gone, 3.8 are left and the
        // display says 4. Taking off 1e-9 keeps a rounding error just above 2 from showing as 3,
        // and a passed deadline shows 0.
        const double left = tuning.rewardSeconds - (now - onScreenSince);
        views->SetRewardCountdown(left > 0 ? int(std::ceil(left - 1e-9)) : 0);
    }
}

void SandboxAdNetwork::Later(float delay, std::function<void()> deliver) {
    pending.push_back({GetRuntime().GetClock().FrameCount(), Now() + delay, std::move(deliver)});
}

// Queues an event for one ad. The handle is kept in place of a reference, because the ad may be
// destroyed before the delay is over; the lookup then fails and the event is dropped.
void SandboxAdNetwork::Raise(Handle id, float delay, std::function<void(Ad&)> deliver) {
    Later(delay, [this, id, deliver = std::move(deliver)] {
        if (Ad* ad = Find(id))
            deliver(*ad);
    });
}

// The records are held by unique_ptr, so a returned pointer stays valid while other ads are added,
// and ends with Destroy of that ad.
SandboxAdNetwork::Ad* SandboxAdNetwork::Find(Handle id) {
    for (auto& ad : ads) {
        if (ad->id == id)
            return ad.get();
    }
    return nullptr;
}

const SandboxAdNetwork::Ad* SandboxAdNetwork::Find(Handle id) const {
    return const_cast<SandboxAdNetwork*>(this)->Find(id);
}

// The mediation side names ads by format and unit, not by handle. Testing the kind keeps a
// second-network ad with the same unit id from being taken for one of its own.
SandboxAdNetwork::Ad* SandboxAdNetwork::FindMediation(AdFormat format, std::string_view adUnitId) {
    for (auto& ad : ads) {
        if (ad->kind == Kind::Mediation && ad->format == format && ad->adUnitId == adUnitId)
            return ad.get();
    }
    return nullptr;
}

const SandboxAdNetwork::Ad* SandboxAdNetwork::FindMediation(AdFormat format,
                                                            std::string_view adUnitId) const {
    return const_cast<SandboxAdNetwork*>(this)->FindMediation(format, adUnitId);
}

// Adds a record without looking for an existing one, so mediation callers must try FindMediation
// first to keep one record per unit.
SandboxAdNetwork::Ad& SandboxAdNetwork::Make(AdFormat format, Kind kind,
                                             std::string_view adUnitId) {
    auto ad = std::make_unique<Ad>();
    ad->id = nextHandle++;
    ad->format = format;
    ad->kind = kind;
    ad->adUnitId = adUnitId;
    ads.push_back(std::move(ad));
    return *ads.back();
}

// Removes an ad at once and raises no closing event. Events still queued for it are dropped later,
// and an unknown handle is ignored, so destroying twice does no harm.
void SandboxAdNetwork::Destroy(Handle id) {
    auto it = std::find_if(ads.begin(), ads.end(), [id](const auto& ad) { return ad->id == id; });
    if (it == ads.end())
        return;
    // The screen must be released first: an onScreen left on a removed ad would make each later
    // full-screen show fail.
    if (onScreen == id) {
        views->HideFullScreen();
        onScreen = 0;
    }
    if ((*it)->view)
        (*it)->view->Destroy();
    ads.erase(it);
}

SandboxAdNetwork::AdState SandboxAdNetwork::StateOf(AdFormat format) const {
    // Several ads of one format are summed up as the highest state among them, by the order of the
    // AdState values, so that order matters here.
    AdState state = AdState::None;
    for (const auto& ad : ads) {
        if (ad->format != format)
            continue;
        // Works on a copy. A visible view or native slot is reported as Showing, while the record
        // stays Ready, which UpdateView and the refresh timer depend on.
        AdState own = ad->state;
        const bool onView = ad->view && ad->view->ActiveInTree();
        const bool onSlot = ad->clickArea.Get() && ad->clickArea.Get()->IsEnabledInActiveTree();
        if (own == AdState::Ready && (onView || onSlot))
            own = AdState::Showing;
        state = std::max(state, own);
    }
    return state;
}

// --- loading ---

void SandboxAdNetwork::StartLoad(Ad& ad, bool refresh) {
    // A load asked for while one is on screen or already loaded changes nothing; only the
    // network's own refresh replaces a loaded ad.
    if (ad.state == AdState::Showing || (ad.state == AdState::Ready && !refresh))
        return;
    // The view is left alone here, so a banner being refreshed is not hidden at the start of its
    // load; Answer updates it when the result is known.
    ad.state = AdState::Loading;
    Raise(ad.id, Latency(), [this](Ad& loading) { Answer(loading); });
}

void SandboxAdNetwork::Answer(Ad& ad) {
    // Asking twice while loading queues two answers. The first one settles the state and the
    // second stops here, so a load is not reported twice.
    if (ad.state != AdState::Loading)
        return;
    const bool fills = tuning.fill[std::size_t(ad.format)];
    ad.state = fills ? AdState::Ready : AdState::None;
    if (ad.format == AdFormat::Native) {
        if (fills) {
            // The remainder makes the creatives take turns: with two of them, requests 0, 1 and 2
            // get the first, the second and the first again.
            ad.content = NATIVE_ADS[nativeServed++ % std::size(NATIVE_ADS)];
            if (ad.native.loaded)
                ad.native.loaded(ad.id);
        } else {
            // The handle is copied because the failure handler may already destroy the ad. Destroy
            // then finds nothing and returns.
            const Handle id = ad.id;
            if (ad.native.failed)
                ad.native.failed("No fill");
            Destroy(id);
        }
        return;
    }
    if (ad.format == AdFormat::AppOpen && ad.kind == Kind::Second) {
        // Handle and callback are copied out before Destroy, which frees the record they live in.
        // The callback gets the handle and no error, or 0 and "No fill".
        const Handle id = ad.id;
        const AppOpenLoaded done = ad.appOpenLoaded;
        if (!fills)
            Destroy(id);
        if (done)
            done(fills ? id : 0, fills ? std::nullopt : std::optional<std::string>("No fill"));
        return;
    }
    if (ad.kind == Kind::Mediation) {
        RaiseMediation(ad, fills ? MediationSdk::Event::Loaded : MediationSdk::Event::LoadFailed,
                       fills ? MediationSdk::ErrorCode::None : MediationSdk::ErrorCode::NoFill);
    } else {
        RaiseSecond(ad,
                    fills ? SecondNetworkSdk::Event::Loaded : SecondNetworkSdk::Event::LoadFailed,
                    fills ? BannerResponseInfo(ad.id) : "No fill");
    }
    if (Ad* still = Find(ad.id)) {
        UpdateView(*still);
        // A second-network banner counts an impression for each load that leaves its view switched
        // on. UpdateView has to run first, since it sets that flag.
        if (still->view && still->view->ActiveFlag() && still->kind == Kind::Second)
            RaiseSecond(*still, SecondNetworkSdk::Event::Impression);
        // The loaded handlers have already run, so auto refresh switched on by one of them counts
        // for this very load. Banners refresh without asking. A load without fill plans nothing,
        // and the chain ends until somebody loads again.
        if (still->view && fills && (still->autoRefresh || still->format == AdFormat::Banner) &&
            still->kind == Kind::Mediation) {
            Raise(still->id, tuning.refreshSeconds, [this](Ad& refreshing) {
                // Tested again when the time comes, because auto refresh may have been stopped
                // meanwhile. An ad that is not Ready, such as one already loading, is left alone.
                const bool refreshes =
                    refreshing.autoRefresh || refreshing.format == AdFormat::Banner;
                if (refreshes && refreshing.state == AdState::Ready)
                    StartLoad(refreshing, true);
            });
        }
    }
}

void SandboxAdNetwork::UpdateView(Ad& ad) {
    // Both conditions are needed: a view asked for before its ad has loaded stays hidden until
    // Answer calls this again, and a loaded one nobody asked for stays hidden too.
    if (ad.view)
        ad.view->SetActiveFlag(ad.wanted && ad.state == AdState::Ready);
}

// --- showing ---

void SandboxAdNetwork::ShowFullScreen(Handle id) {
    // Even a delay of 0 lands in a later frame, so the caller returns from its show call before it
    // hears of success or failure.
    Raise(id, 0, [this](Ad& ad) {
        const std::size_t format = std::size_t(ad.format);
        // Four things make a show fail: a single failure asked for in advance, a format set to
        // fail in the tuning, an ad that is not loaded, and another ad already on screen.
        const bool fails = failNext[format] || tuning.displayFails[format] ||
                           ad.state != AdState::Ready || onScreen != 0;
        // The single failure is spent by this attempt, whatever else may have made it fail.
        failNext[format] = false;
        if (fails) {
            // A failed display uses up a loaded ad, so it must be loaded again. An ad still
            // loading keeps its state, or Answer would throw its result away.
            if (ad.state == AdState::Ready)
                ad.state = AdState::None;
            if (ad.kind == Kind::Mediation)
                RaiseMediation(ad, MediationSdk::Event::DisplayFailed,
                               MediationSdk::ErrorCode::DisplayFailed);
            else
                RaiseSecond(ad, SecondNetworkSdk::Event::FullScreenFailed);
            return;
        }
        Displayed(ad);
    });
}

void SandboxAdNetwork::Displayed(Ad& ad) {
    ad.state = AdState::Showing;
    // Each showing gets its own number, by which the timers below recognise the one they were
    // started for.
    ad.showing = ++showings;
    onScreen = ad.id;
    onScreenSince = Now();
    views->ShowFullScreen(ad.format);
    if (ad.kind == Kind::Mediation) {
        RaiseMediation(ad, MediationSdk::Event::Displayed);
    } else {
        RaiseSecond(ad, SecondNetworkSdk::Event::FullScreenOpened);
        RaiseSecond(ad, SecondNetworkSdk::Event::Impression);
    }
    // Copied by value for the timers: if showing 3 is closed and the same record comes back as 4,
    // the old timer still holds 3 and does not pay for the new one.
    const int showing = ad.showing;
    // Revenue and reward come while the ad stays on screen; closing first forfeits them.
    Raise(ad.id, tuning.revenueDelay, [this, showing](Ad& paying) {
        if (paying.showing != showing || paying.state != AdState::Showing)
            return;
        if (paying.kind == Kind::Mediation)
            RaiseMediation(paying, MediationSdk::Event::RevenuePaid);
        else
            RaiseSecond(paying, SecondNetworkSdk::Event::Paid);
    });
    if (ad.format == AdFormat::Rewarded) {
        // Uses the same duration as the countdown in Tick, so the reward falls due as the display
        // reaches 0. With 5 seconds, closing at 4 leaves the timer a changed state and no reward
        // is raised.
        Raise(ad.id, tuning.rewardSeconds, [this, showing](Ad& rewarding) {
            if (rewarding.showing == showing && rewarding.state == AdState::Showing)
                RaiseMediation(rewarding, MediationSdk::Event::RewardReceived);
        });
    }
}

// Takes the ad off the screen at once and reports it a frame later. The result tells whether there
// was an ad to close.
bool SandboxAdNetwork::CloseFullScreen() {
    Ad* ad = Find(onScreen);
    if (!ad)
        return false;
    views->HideFullScreen();
    onScreen = 0;
    // A shown ad is used up: the state goes to None, so IsReady stays false until a new load.
    // Resetting the showing number also disarms its timers.
    ad->state = AdState::None;
    ad->showing = 0;
    Raise(ad->id, 0, [this](Ad& closed) {
        if (closed.kind == Kind::Mediation)
            RaiseMediation(closed, MediationSdk::Event::Hidden);
        else
            RaiseSecond(closed, SecondNetworkSdk::Event::FullScreenClosed);
    });
    return true;
}

void SandboxAdNetwork::Clicked(Ad& ad) {
    // The page opens at once, while the click event follows in a later frame.
    GetRuntime().GetPlatform().OpenUrl(tuning.clickUrl);
    Raise(ad.id, 0, [this](Ad& clicked) {
        // Native ads are told apart by format before kind, because they carry their own set of
        // handlers and not the general one of the second network.
        if (clicked.format == AdFormat::Native) {
            if (clicked.native.clicked)
                clicked.native.clicked();
        } else if (clicked.kind == Kind::Mediation) {
            RaiseMediation(clicked, MediationSdk::Event::Clicked);
        } else {
            RaiseSecond(clicked, SecondNetworkSdk::Event::Clicked);
        }
    });
}

// Clicks a single ad, the first found in this order: full screen, medium rectangle, native.
// Banners are not considered, and false means that nothing could be clicked.
bool SandboxAdNetwork::ClickOnScreen() {
    if (Ad* ad = Find(onScreen)) {
        Clicked(*ad);
        return true;
    }
    for (auto& ad : ads) {
        if (ad->format == AdFormat::Mrec && ad->view && ad->view->ActiveInTree()) {
            Clicked(*ad);
            return true;
        }
    }
    for (auto& ad : ads) {
        // The click area is a weak reference, so it is tested before use: the layout with the
        // button may be gone while the ad lives on.
        if (ad->format == AdFormat::Native && ad->clickArea.Get() &&
            ad->clickArea.Get()->IsEnabledInActiveTree()) {
            Clicked(*ad);
            return true;
        }
    }
    return false;
}

// --- events out ---

void SandboxAdNetwork::RaiseMediation(Ad& ad, MediationSdk::Event event,
                                      MediationSdk::ErrorCode code) {
    // The same record goes with each event, so the revenue is filled in even when nothing was
    // paid. Handlers are found by format and event, and must read adUnitId to tell units apart.
    const MediationSdk::AdInfo info{ad.adUnitId, NETWORK_NAME, tuning.revenue, code};
    const auto found = mediationHandlers.find({ad.format, event});
    if (found == mediationHandlers.end())
        return;
    const auto handlers = found->second;  // a handler may register more
    for (const auto& handler : handlers)
        handler(info);
}

void SandboxAdNetwork::RaiseSecond(Ad& ad, SecondNetworkSdk::Event event, const std::string& text) {
    // The second network has one handler per ad, in contrast to the lists per format above. An ad
    // without one loses the event.
    if (ad.handler) {
        const SecondNetworkSdk::Handler handler = ad.handler;  // the handler may destroy the ad
        handler(event, text);
    }
}

// --- MediationSdk ---

void SandboxAdNetwork::OnInitialized(std::function<void()> handler) {
    // The list is read when Initialize answers, so a handler added after that waits for another
    // Initialize.
    mediationInitialized.push_back(std::move(handler));
}

void SandboxAdNetwork::Initialize() {
    Later(Latency(), [this] {
        // Set before the handlers run, since they usually start the first loads and Load refuses
        // them until this is true.
        initialized[std::size_t(Kind::Mediation)] = true;
        const auto handlers = mediationInitialized;
        for (const auto& handler : handlers)
            handler();
    });
}

void SandboxAdNetwork::On(AdFormat format, MediationSdk::Event event,
                          MediationSdk::Handler handler) {
    mediationHandlers[{format, event}].push_back(std::move(handler));
}

void SandboxAdNetwork::Load(AdFormat format, std::string_view adUnitId) {
    if (!Initialized(Kind::Mediation)) {
        GetRuntime().GetLog().Warning("ADS -----> sandbox: load before initialisation ignored");
        return;
    }
    // A known unit reuses its record, so repeated loads do not pile up ads and StartLoad can see
    // what state the unit is in.
    Ad* ad = FindMediation(format, adUnitId);
    StartLoad(ad ? *ad : Make(format, Kind::Mediation, adUnitId));
}

bool SandboxAdNetwork::IsReady(AdFormat format, std::string_view adUnitId) const {
    const Ad* ad = FindMediation(format, adUnitId);
    // False while the ad is on screen as well, since its state is then Showing.
    return ad && ad->state == AdState::Ready;
}

void SandboxAdNetwork::Show(AdFormat format, std::string_view adUnitId) {
    // A unit never loaded still gets a record, so that ShowFullScreen has an ad through which to
    // report the failed display.
    if (Ad* ad = FindMediation(format, adUnitId))
        ShowFullScreen(ad->id);
    else
        ShowFullScreen(Make(format, Kind::Mediation, adUnitId).id);
}

void SandboxAdNetwork::CreateView(AdFormat format, std::string_view adUnitId) {
    Ad* ad = FindMediation(format, adUnitId);
    if (!ad)
        ad = &Make(format, Kind::Mediation, adUnitId);
    // The view is made once per unit. Calling this again keeps the node and its place and just
    // asks for a load.
    if (!ad->view) {
        const engine::Vec2 size =
            format == AdFormat::Mrec
                ? SandboxAdViews::MREC_SIZE
                : engine::Vec2{AdaptiveBannerSize().width, AdaptiveBannerSize().height};
        ad->view = views->CreateBottomView(format, size);
    }
    StartLoad(*ad);
}

void SandboxAdNetwork::SetExtraParameter(std::string_view adUnitId, std::string_view key,
                                         std::string_view value) {
    float margin = 0;
    for (auto& ad : ads) {
        // Ads without a view are skipped, so the view has to be created before its margin is set.
        if (ad->kind != Kind::Mediation || ad->adUnitId != adUnitId || !ad->view)
            continue;
        // Just the bottom margin has an effect here; other keys, and values that do not start with
        // a number, are passed over in silence.
        if (key == "extra_bottom_margin" &&
            std::from_chars(value.data(), value.data() + value.size(), margin).ec == std::errc())
            views->PlaceBottomView(*ad->view, 0, margin);
    }
}

void SandboxAdNetwork::ShowView(std::string_view adUnitId) {
    for (auto& ad : ads) {
        if (ad->kind == Kind::Mediation && ad->adUnitId == adUnitId && ad->view) {
            // The wish is stored apart from the load state, so this works in either order: a view
            // asked for too early appears when its ad arrives.
            ad->wanted = true;
            UpdateView(*ad);
        }
    }
}

void SandboxAdNetwork::HideView(std::string_view adUnitId) {
    for (auto& ad : ads) {
        if (ad->kind == Kind::Mediation && ad->adUnitId == adUnitId && ad->view) {
            // The loaded ad is kept, so a later ShowView can bring it back without a new load.
            ad->wanted = false;
            UpdateView(*ad);
        }
    }
}

void SandboxAdNetwork::StartAutoRefresh(std::string_view adUnitId) {
    for (auto& ad : ads) {
        if (ad->kind == Kind::Mediation && ad->adUnitId == adUnitId)
            ad->autoRefresh = true;  // the next refresh is planned when the load answers
    }
}

void SandboxAdNetwork::StopAutoRefresh(std::string_view adUnitId) {
    for (auto& ad : ads) {
        // A refresh already planned stays in the queue and finds the flag off when it fires.
        // Banners go on refreshing, since their format alone is enough.
        if (ad->kind == Kind::Mediation && ad->adUnitId == adUnitId)
            ad->autoRefresh = false;
    }
}

// --- SecondNetworkSdk ---

void SandboxAdNetwork::Initialize(std::function<void()> done) {
    Later(Latency(), [this, done = std::move(done)] {
        // Each network has its own flag, so starting one does not open the loads of the other.
        initialized[std::size_t(Kind::Second)] = true;
        if (done)
            done();
    });
}

SecondNetworkSdk::Handle SandboxAdNetwork::CreateBanner(std::string_view adUnitId, Size size) {
    // Makes a new banner on each call, even for the same unit. It does not load yet: LoadBanner
    // has to follow, after the handler is set if the first events matter.
    Ad& ad = Make(AdFormat::Banner, Kind::Second, adUnitId);
    ad.view = views->CreateBottomView(AdFormat::Banner, {size.width, size.height});
    ad.wanted = true;  // the second network's banner shows as soon as it has loaded
    return ad.id;
}

void SandboxAdNetwork::OnBannerEvents(Handle banner, SecondNetworkSdk::Handler handler) {
    // A second handler replaces the first, and an unknown handle is ignored.
    if (Ad* ad = Find(banner))
        ad->handler = std::move(handler);
}

void SandboxAdNetwork::LoadBanner(Handle banner) {
    // Before initialisation the request is dropped without an event, so the caller has to wait for
    // done.
    if (Ad* ad = Find(banner); ad && Initialized(Kind::Second))
        StartLoad(*ad);
}

void SandboxAdNetwork::SetBannerPosition(Handle banner, float x, float y) {
    if (Ad* ad = Find(banner); ad && ad->view)
        views->PlaceBottomView(*ad->view, x, y);
}

std::string SandboxAdNetwork::BannerResponseInfo(Handle banner) const {
    // Also used as the text of the banner's Loaded event. An unknown handle gives an empty string.
    const Ad* ad = Find(banner);
    return ad ? std::string("{ network: ") + NETWORK_NAME + ", adUnitId: " + ad->adUnitId + " }"
              : std::string();
}

void SandboxAdNetwork::LoadAppOpen(std::string_view adUnitId, AppOpenLoaded done) {
    // A request before initialisation is dropped and done is not called.
    if (!Initialized(Kind::Second))
        return;
    Ad& ad = Make(AdFormat::AppOpen, Kind::Second, adUnitId);
    // Stored before StartLoad, because Answer takes the callback from the record.
    ad.appOpenLoaded = std::move(done);
    StartLoad(ad);
}

bool SandboxAdNetwork::CanShowAppOpen(Handle ad) const {
    const Ad* found = Find(ad);
    // The free screen is part of the answer, because ShowFullScreen would fail the ad, and use it
    // up, while another one is showing.
    return found && found->state == AdState::Ready && onScreen == 0;
}

void SandboxAdNetwork::OnAppOpenEvents(Handle ad, SecondNetworkSdk::Handler handler) {
    if (Ad* found = Find(ad))
        found->handler = std::move(handler);
}

void SandboxAdNetwork::LoadNative(std::string_view adUnitId, NativeHandlers handlers) {
    if (!Initialized(Kind::Second))
        return;
    // Each request makes its own record, so an ad on a slot keeps its content while the next one
    // loads.
    Ad& ad = Make(AdFormat::Native, Kind::Second, adUnitId);
    ad.native = std::move(handlers);
    StartLoad(ad);
}

const SecondNetworkSdk::NativeContent* SandboxAdNetwork::Content(Handle ad) const {
    const Ad* found = Find(ad);
    // The pointer leads into the ad's own record, so it must not be kept past the destruction of
    // that ad.
    return found && found->state == AdState::Ready ? &found->content : nullptr;
}

bool SandboxAdNetwork::RegisterNativeAsset(Handle ad, NativeAsset asset, engine::Node* node) {
    Ad* found = Find(ad);
    // A missing widget or an unknown ad is refused here. For assets other than the call to action,
    // passing this test is enough and nothing is stored.
    if (!found || !node)
        return false;
    if (asset == NativeAsset::CallToAction) {
        // The call to action is the ad's click area: the button it sits on, or the node itself.
        engine::Button* button = nullptr;
        // Searches the node itself first and then its parents, so a label inside a button finds
        // the button around it.
        for (engine::Node* at = node; at && !button; at = at->Parent())
            button = at->FindComponent<engine::Button>();
        if (!button)
            return false;
        // The button's present handler is handed back together with the ad's click action. That
        // action holds the handle, so a button that outlives its ad does nothing for it.
        button->Bind(button->Handler(), [this, id = found->id] {
            if (Ad* clicked = Find(id))
                Clicked(*clicked);
        });
        // From here on StateOf can report the ad as Showing and ClickOnScreen can find it, as long
        // as the button is enabled in an active tree.
        found->clickArea = button->Weak<engine::Button>();
        // Registering the call to action is what counts as the impression, reported in a later
        // frame. Registering it again for the same ad reports another one.
        Raise(found->id, 0, [](Ad& shown) {
            if (shown.native.impression)
                shown.native.impression();
        });
    }
    return true;
}

}  // namespace TROX
