// The persistent settings backend: one SQLite file with a row per key. Each write is its own
// transaction, synced to disk before the call returns, so a crash loses at most the write in flight
// and never leaves part of one.
#pragma once

#include "engine/settings/SettingsBackend.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class Log;

class SqliteSettingsBackend final : public SettingsBackend {
public:
    // Opens or creates the store file at `file` (its directory must exist). A file that is not a
    // readable settings database is renamed to "<file>.corrupt-<n>", never deleted, and a fresh one
    // is created in its place. Returns null when no usable file can be had (unwritable disk, a file
    // that cannot be moved aside, ...). Every failure is logged as an error naming the paths.
    // `log` must outlive the backend: errors of later reads and writes go to it too.
    static std::unique_ptr<SqliteSettingsBackend> Open(const std::filesystem::path& file, Log& log);

    // A read that fails, or a row whose value does not match its kind, reads as absent (logged).
    std::optional<SettingsValue> Get(std::string_view key) const override;
    // Durable when it returns. A write that fails is logged and dropped: the key keeps its old value.
    void Set(std::string_view key, const SettingsValue& value) override;
    bool Has(std::string_view key) const override;
    // Durable when it returns; a failure is logged.
    void Delete(std::string_view key) override;

    ~SqliteSettingsBackend() override;
    SqliteSettingsBackend(const SqliteSettingsBackend&) = delete;
    SqliteSettingsBackend& operator=(const SqliteSettingsBackend&) = delete;

private:
    struct CloseConnection {
        void operator()(sqlite3* connection) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, CloseConnection>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    // Why an attempt to open the file failed: the file itself is bad (set it aside and start afresh),
    // or the disk cannot be used (keep the file, keep settings in memory).
    enum class OpenFault { None, UnreadableFile, UnusableDisk };
    struct OpenAttempt {
        std::unique_ptr<SqliteSettingsBackend> backend;
        OpenFault fault = OpenFault::None;
        std::string reason;
    };

    SqliteSettingsBackend(std::filesystem::path file, Log& log, Connection connection);

    static OpenAttempt TryOpen(const std::filesystem::path& file, Log& log);
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                         const std::string& reason, Log& log);
    // An SQLite result code: SQLITE_OK when every statement is ready.
    int PrepareStatements();
    void LogFailure(std::string_view action, std::string_view key) const;

    std::filesystem::path file_;
    Log& log_;
    // Declared before the statements so that it is closed after they are finalized.
    Connection connection_;
    Statement select_;
    Statement exists_;
    Statement upsert_;
    Statement delete_;
};

} // namespace Engine
