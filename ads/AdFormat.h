/*
 * Lists the ad formats in one fixed order and converts single formats and whole sets of them to
 * and from text. A format's enum value doubles as its index into the name table and into a Set, so
 * the enum, ALL and the names must keep the same order. ReadSet can read back what WriteSet
 * writes.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace TROX {

// The ad formats of both networks, by the names scripts and dumps use.
enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, Mrec, Native };

struct AdFormats {
    // A new format must be added here too: Parse and WriteSet walk this list, and its size sets
    // the length of Set.
    static constexpr std::array<AdFormat, 6> ALL = {AdFormat::Interstitial, AdFormat::Rewarded,
                                                    AdFormat::AppOpen,      AdFormat::Banner,
                                                    AdFormat::Mrec,         AdFormat::Native};

    // "interstitial", "rewarded", "appopen", "banner", "mrec", "native".
    static constexpr std::string_view Name(AdFormat format) {
        constexpr std::array<std::string_view, 6> names = {"interstitial", "rewarded", "appopen",
                                                           "banner",       "mrec",     "native"};
        return names[std::size_t(format)];
    }
    static constexpr std::optional<AdFormat> Parse(std::string_view name) {
        for (AdFormat format : ALL) {
            if (Name(format) == name)
                return format;
        }
        return std::nullopt;
    }
    using Set = std::array<bool, ALL.size()>;
    // "all", "none" (or nothing) or names separated by commas; false for an unknown name.
    static bool ReadSet(std::string_view text, Set& out) {
        // Filled apart from out, so out keeps its old value when a name is unknown.
        Set formats{};
        if (text == "all") {
            formats.fill(true);
        } else if (text != "none") {
            // Each pass takes one name: "banner,mrec" sets index 3, then 4. "banner," is accepted
            // because nothing is left after the comma, but ",banner" fails on its empty first
            // name. Spaces are not trimmed.
            while (!text.empty()) {
                const auto comma = text.find(',');
                const auto format = Parse(text.substr(0, comma));
                if (!format)
                    return false;
                formats[std::size_t(*format)] = true;
                text =
                    comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
            }
        }
        out = formats;
        return true;
    }
    static std::string WriteSet(const Set& formats) {
        std::string text;
        for (AdFormat format : ALL) {
            if (formats[std::size_t(format)])
                text += (text.empty() ? "" : ",") + std::string(Name(format));
        }
        // A full set comes out as six names, not as "all"; ReadSet gives the same set for both.
        return text.empty() ? "none" : text;
    }
    // The formats that take the whole screen while shown.
    static constexpr bool IsFullScreen(AdFormat format) {
        return format == AdFormat::Interstitial || format == AdFormat::Rewarded ||
               format == AdFormat::AppOpen;
    }
};

}  // namespace TROX
