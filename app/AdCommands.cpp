/*
 * Carries out the "ad" text commands against the sandbox ad network and reports each format's
 * state as JSON. Run checks that ads are on, picks the verb and returns false with a message in
 * error when a command is refused. Both entry points look up the live network on each call and
 * allow for there being none yet; fill then works through the settings instead.
 */
#include "app/AdCommands.h"

#include "ads/SandboxAdNetwork.h"
#include "engine/Runtime.h"

namespace GAME {

namespace {

using TROX::AdFormat;
using TROX::AdFormats;
using TROX::SandboxAdNetwork;

bool AdsOff(engine::Runtime& runtime) {
    return runtime.GetSettings().Get("ADS") == "off";
}

bool Fill(engine::Runtime& runtime, const std::vector<std::string_view>& words,
          std::string& error) {
    // The four words are the command, the verb, the format and on or off. Here and below, the
    // comma expression sets error and then returns false.
    if (words.size() != 4 || (words[3] != "on" && words[3] != "off"))
        return error = "ad fill wants FORMAT on|off", false;
    AdFormats::Set formats{};
    if (words[2] == "all") {
        formats.fill(true);
    } else if (const auto format = AdFormats::Parse(words[2])) {
        // The format's enum value is its index in the set, so one named format marks one slot,
        // while "all" marks every slot.
        formats[std::size_t(*format)] = true;
    } else {
        return error = "ad fill: unknown format \"" + std::string(words[2]) + "\"", false;
    }
    const bool fills = words[3] == "on";
    if (SandboxAdNetwork* network = SandboxAdNetwork::Live()) {
        for (AdFormat format : AdFormats::ALL) {
            // Formats that were not named are skipped and keep their fill.
            if (formats[std::size_t(format)])
                network->SetFill(format, fills);
        }
        return true;
    }
    // Before the first frame the network is not built yet: its setting carries the fill.
    engine::Settings& settings = runtime.GetSettings();
    // Starts from the set already in AD_FILL, so several fill commands before the first frame add
    // up: turning off rewarded and then banner leaves both off.
    AdFormats::Set fill{};
    AdFormats::ReadSet(settings.Get("AD_FILL"), fill);
    for (AdFormat format : AdFormats::ALL) {
        if (formats[std::size_t(format)])
            fill[std::size_t(format)] = fills;
    }
    settings.Set("AD_FILL", AdFormats::WriteSet(fill));
    return true;
}

}  // namespace

bool AdCommands::Run(engine::Runtime& runtime, const std::vector<std::string_view>& words,
                     std::string& error) {
    if (AdsOff(runtime))
        return error = "no ad network in this session (ADS=off)", false;
    // A bare command gives an empty verb, which matches nothing and ends at the last message.
    const std::string_view verb = words.size() > 1 ? words[1] : std::string_view();
    if (verb == "fill")
        return Fill(runtime, words, error);
    SandboxAdNetwork* network = SandboxAdNetwork::Live();
    if (verb == "fail") {
        // A wrong word count becomes an empty format, so it shares the message for unknown and not
        // full-screen formats.
        const auto format = words.size() == 3 ? AdFormats::Parse(words[2]) : std::nullopt;
        if (!format || !AdFormats::IsFullScreen(*format))
            return error = "ad fail wants interstitial, rewarded or appopen", false;
        // Unlike fill, a failing show has no setting to wait in, so it is refused until the
        // network lives.
        if (!network)
            return error = "ad fail: the ad network starts with the first frame", false;
        network->FailNextShow(*format);
        return true;
    }
    if (verb == "close" || verb == "click") {
        if (words.size() != 2)
            return error = "ad " + std::string(verb) + " takes nothing after it", false;
        // A missing network counts as nothing done, giving the same message as no ad on screen.
        const bool done =
            network && (verb == "close" ? network->CloseFullScreen() : network->ClickOnScreen());
        if (!done)
            return error = verb == "close" ? "ad close: no full-screen ad on screen"
                                           : "ad click: no ad on screen",
                   false;
        return true;
    }
    return error = "ad wants fill, fail, close or click", false;
}

nlohmann::ordered_json AdCommands::States(engine::Runtime& runtime) {
    // JSON null tells a session with ads off from one whose formats are all in state None.
    if (AdsOff(runtime))
        return nullptr;
    const SandboxAdNetwork* network = SandboxAdNetwork::Live();
    auto state = [network](AdFormat format) {
        // Before the network is built, each format reports None.
        return std::string(SandboxAdNetwork::StateName(network ? network->StateOf(format)
                                                               : SandboxAdNetwork::AdState::None));
    };
    // The ordered JSON type keeps the keys in the order written here.
    return {{"interstitial", state(AdFormat::Interstitial)},
            {"rewarded", state(AdFormat::Rewarded)},
            {"appOpen", state(AdFormat::AppOpen)},
            {"mrec", state(AdFormat::Mrec)},
            {"native", state(AdFormat::Native)},
            {"banner", state(AdFormat::Banner)}};
}

}  // namespace GAME
