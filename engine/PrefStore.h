#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

// The preference store: typed int / float / string values by key, in one SQLite table.
// Every setter commits one transaction before it returns, so a crash never loses a value that was
// set and never leaves a half-written one. Reads come from an in-memory copy of the table.
// A file that is not a readable store is moved aside and replaced by a fresh one, into which every
// row that can still be read from it is copied first; a folder that cannot be written leaves the
// game running on a store in memory. The file is this process's alone while it is open: another
// process that opens it meanwhile finds it locked and runs on a store in memory, and says so.
class PrefStore {
  public:
    enum class Kind { Int = 0, Float = 1, String = 2 };
    struct Value {
        Kind kind = Kind::Int;
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };
    using Entries = std::map<std::string, Value, std::less<>>;

    // nowLocalSeconds names a file that had to be moved aside (prefs.db.corrupt-YYYYMMDD-HHMMSS).
    static std::unique_ptr<PrefStore> Open(const std::string& path, Log& log,
                                           std::int64_t nowLocalSeconds);
    static std::unique_ptr<PrefStore> OpenInMemory(Log& log);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The stored string without copying it, or nullptr when the key holds no string.
    const std::string* FindString(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    const Entries& All() const { return entries_; }

    // A value the store already holds is not written again.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    bool IsInMemory() const { return path_.empty(); }
    const std::string& Path() const { return path_; }
    // Why the store is not the file that was asked for (empty when it is).
    const std::string& Problem() const { return problem_; }

  private:
    PrefStore(Log& log, sqlite3* db, std::string path);
    static sqlite3* OpenDatabase(const std::string& target, int& error, std::string& message);
    bool Prepare();
    bool Load();
    // Reads the rows a query gives into `into`; false when the reading stopped on an error.
    static bool ReadRows(sqlite3* db, const char* query, Entries& into);
    // The rows still readable from a damaged store file.
    static Entries Salvage(const std::string& path);
    void Restore(const Entries& kept);
    Value& Slot(std::string_view key);
    // The value held under key when it is of that kind and sure to be in the file too.
    const Value* Stored(std::string_view key, Kind kind) const;
    void Write(std::string_view key, const Value& value);
    void Report(const char* what) const;

    Log& log_;
    sqlite3* db_ = nullptr;
    std::string path_;
    std::string problem_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    Entries entries_;
    // The entry of the last deleted key, kept for the next new key: a value deleted and set
    // again (the saved game at every new game) finds its memory, text capacity included.
    Entries::node_type spareEntry_;
    bool writeFailed_ = false;
};

}  // namespace engine
