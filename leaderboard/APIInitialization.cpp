/*
 * Turns each leaderboard operation into one request on the owned manager, pairing an endpoint path
 * with GET for reading boards or POST for updates. The component passes itself as the host, which
 * ties the callbacks to its own lifetime.
 */
#include "leaderboard/APIInitialization.h"

#include "leaderboard/APIConstant.h"
#include "leaderboard/APIManager.h"

namespace GAME {

APIInitialization::APIInitialization() : manager(std::make_unique<APIManager>()) {}

// Defined here, where APIManager is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
APIInitialization::~APIInitialization() = default;

void APIInitialization::GetTop(const RequestParams& data, Callback onSuccess, Callback onFailure) {
    manager->GetRequest(*this, APIConstant::API_GET_TOP, data, std::move(onSuccess),
                        std::move(onFailure));
}

void APIInitialization::GetTop1(const RequestParams& data, Callback onSuccess, Callback onFailure) {
    manager->GetRequest(*this, APIConstant::API_GET_TOP_1, data, std::move(onSuccess),
                        std::move(onFailure));
}

void APIInitialization::UpdateNickname(const RequestParams& data, Callback onSuccess,
                                       Callback onFailure) {
    manager->PostRequest(*this, APIConstant::API_UPDATE_NICK_NAME, data, std::move(onSuccess),
                         std::move(onFailure));
}

void APIInitialization::UpdateScore(const RequestParams& data, Callback onSuccess,
                                    Callback onFailure) {
    manager->PostRequest(*this, APIConstant::API_UPDATE_SCORE, data, std::move(onSuccess),
                         std::move(onFailure));
}

}  // namespace GAME
