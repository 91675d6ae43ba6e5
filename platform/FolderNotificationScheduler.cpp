/*
 * Plays the notification service in a JSON file instead of on the desktop. Each change goes
 * through Update, which reads the whole file, lets a lambda edit the document and writes it back;
 * ScheduledNotifications only reads. Nothing is cached in the object, so the file is the only
 * state and a new object on the same path carries on from it. Read gives both paths a document in
 * which the three lists exist.
 */
#include "platform/FolderNotificationScheduler.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace TROX {

namespace {

using Json = nlohmann::ordered_json;

Json Read(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    // The false turns parse exceptions off: bad text gives a discarded value, which is not an
    // object and so falls into the case below.
    Json json = Json::parse(text.str(), nullptr, false);
    if (!json.is_object())
        json = Json::object();  // absent or unreadable: an empty service
    // Puts in the lists that are missing or of another type. Callers index them without a check,
    // and on a const document indexing a missing key is undefined.
    for (const char* list : {"channels", "scheduled", "shown"}) {
        if (!json.contains(list) || !json[list].is_array())
            json[list] = Json::array();
    }
    return json;
}

}  // namespace

FolderNotificationScheduler::FolderNotificationScheduler(std::string path_, engine::Log& log_)
    : path(std::move(path_)), log(log_) {}

// Change is called once with the parsed document and edits it in place. When writing or renaming
// fails the error is logged and the earlier file stays as it was, so that change is lost.
template <class Change>
void FolderNotificationScheduler::Update(Change change) {
    Json json = Read(path);
    change(json);
    // Written aside and renamed, so a killed game never leaves half a file.
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream before the rename, so the text is flushed by the time
        // the file takes its final name.
        std::ofstream file(temporary, std::ios::trunc);
        file << json.dump(2) << '\n';
        if (!file) {
            log.Error("Notifications: cannot write " + temporary);
            return;
        }
    }
    std::error_code error;
    // The temporary file lies in the same folder, so the rename stays on one file system and
    // replaces the old file in one step.
    std::filesystem::rename(temporary, path, error);
    if (error)
        log.Error("Notifications: cannot replace " + path + ": " + error.message());
}

void FolderNotificationScheduler::RegisterChannel(const Channel& channel) {
    Update([&channel](Json& json) {
        Json entry{{"id", channel.id},
                   {"name", channel.name},
                   {"description", channel.description},
                   {"importance", channel.importance}};
        // A known id is replaced in its place, so registering at every start does not pile up
        // duplicates.
        for (Json& known : json["channels"]) {
            if (known.value("id", "") == channel.id) {
                known = entry;
                return;
            }
        }
        json["channels"].push_back(entry);
    });
}

void FolderNotificationScheduler::CancelChannel(std::string_view channelId) {
    Update([channelId](Json& json) {
        // Copies the entries of other channels in their old order; an id with no schedules leaves
        // the list unchanged.
        Json kept = Json::array();
        for (Json& entry : json["scheduled"]) {
            if (entry.value("channel", "") != channelId)
                kept.push_back(entry);
        }
        json["scheduled"] = kept;
    });
}

void FolderNotificationScheduler::Send(const Notification& notification,
                                       std::string_view channelId) {
    Update([&](Json& json) {
        // Appends without looking for an earlier schedule on the channel; a caller that wants just
        // one cancels first.
        json["scheduled"].push_back(Json{{"channel", channelId},
                                         {"title", notification.title},
                                         {"text", notification.text},
                                         {"smallIcon", notification.smallIcon},
                                         {"largeIcon", notification.largeIcon},
                                         {"firstFire", notification.firstFire},
                                         {"repeatSeconds", notification.repeatSeconds}});
    });
}

void FolderNotificationScheduler::ShowNow(std::string_view title, std::string_view text) {
    Update([&](Json& json) {
        Json& shown = json["shown"];
        shown.push_back(Json{{"title", title}, {"text", text}});
        // The oldest message is at the front: with 20 kept, the next one makes 21 and the first is
        // erased.
        while (shown.size() > SHOWN_LIMIT)
            shown.erase(shown.begin());
    });
}

std::vector<NotificationScheduler::Scheduled> FolderNotificationScheduler::ScheduledNotifications()
    const {
    std::vector<Scheduled> all;
    const Json json = Read(path);
    for (const Json& entry : json["scheduled"]) {
        if (!entry.is_object())
            continue;
        Scheduled scheduled;
        // A missing key gives the default, but a key of the wrong type, such as a text in
        // firstFire, throws. Only that entry is then skipped.
        try {
            scheduled.channel = entry.value("channel", "");
            scheduled.notification.title = entry.value("title", "");
            scheduled.notification.text = entry.value("text", "");
            scheduled.notification.smallIcon = entry.value("smallIcon", "");
            scheduled.notification.largeIcon = entry.value("largeIcon", "");
            // The default's type decides the type that is read, so it is spelled as 64 bits; a
            // plain 0 would read an int.
            scheduled.notification.firstFire = entry.value("firstFire", std::int64_t(0));
            scheduled.notification.repeatSeconds = entry.value("repeatSeconds", std::int64_t(0));
        } catch (const Json::exception&) {
            continue;  // an entry edited by hand into something else
        }
        all.push_back(std::move(scheduled));
    }
    return all;
}

}  // namespace TROX
