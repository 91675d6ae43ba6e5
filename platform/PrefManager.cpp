/*
 * Passes each call on to the preference store of the current runtime, keeping no copy, so a
 * runtime must exist before the first call. Booleans have no type of their own there and share the
 * integer entries.
 */
#include "platform/PrefManager.h"

#include "engine/Runtime.h"

namespace TROX {

namespace {
engine::PrefStore& Store() {
    return engine::Runtime::Current().Prefs();
}
}  // namespace

int PrefManager::GetInt(std::string_view key, int defVal) {
    return Store().GetInt(key, defVal);
}
void PrefManager::SetInt(std::string_view key, int val) {
    Store().SetInt(key, val);
}
float PrefManager::GetFloat(std::string_view key, float defVal) {
    return Store().GetFloat(key, defVal);
}
void PrefManager::SetFloat(std::string_view key, float val) {
    Store().SetFloat(key, val);
}
std::string PrefManager::GetString(std::string_view key, std::string_view def) {
    return Store().GetString(key, def);
}
void PrefManager::SetString(std::string_view key, std::string_view val) {
    Store().SetString(key, val);
}
bool PrefManager::GetBool(std::string_view key, bool def) {
    // Only a stored 1 reads as true; 2 or -1 reads as false. The default takes the same route, as
    // 1 or 0.
    return Store().GetInt(key, def ? 1 : 0) == 1;
}
void PrefManager::SetBool(std::string_view key, bool val) {
    Store().SetInt(key, val ? 1 : 0);
}
bool PrefManager::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PrefManager::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PrefManager::Clear() {
    // Empties the whole store, not only keys written through this class.
    Store().DeleteAll();
}

}  // namespace TROX
