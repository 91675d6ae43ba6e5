#pragma once

#include <string_view>
#include <type_traits>

#include "platform/PrefManager.h"

namespace TROX {

// One setting of the facade: an in-memory copy over the preference store. A value other than
// false / 0 is read once and kept; false or 0 is read again at every query (the store may have
// been given a new value since). The setter writes through at once.
template <class T>
class StoredSetting {
  public:
    constexpr StoredSetting(std::string_view key, T defaultValue)
        : key_(key), default_(defaultValue) {}

    T Get() {
        if (cache_ != T{})
            return cache_;
        if constexpr (std::is_same_v<T, bool>) {
            cache_ = PrefManager::GetInt(key_, default_ ? 1 : 0) == 1;
        } else if constexpr (std::is_same_v<T, float>) {
            cache_ = PrefManager::GetFloat(key_, default_);
        } else {
            cache_ = PrefManager::GetInt(key_, default_);
        }
        return cache_;
    }

    void Set(T value) {
        cache_ = value;
        if constexpr (std::is_same_v<T, bool>) {
            PrefManager::SetInt(key_, value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, float>) {
            PrefManager::SetFloat(key_, value);
        } else {
            PrefManager::SetInt(key_, value);
        }
    }

    std::string_view Key() const { return key_; }

  private:
    std::string_view key_;
    T default_;
    T cache_{};
};

}  // namespace TROX
