#include "engine/settings/SqliteSettingsBackend.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <limits>
#include <sqlite3.h>
#include <system_error>

namespace Engine {

namespace {

// `value` has no declared type, so each value is kept exactly as bound: an int as INTEGER, a float
// as the INTEGER of its 32 bits, text as TEXT. Floats are not stored as REAL because SQLite turns a
// NaN into NULL; their bits bring every float back unchanged.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS settings (
    key TEXT PRIMARY KEY NOT NULL,
    kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')),
    value NOT NULL
))sql";

// WAL makes a write one append and one sync; synchronous=FULL syncs that append at every commit, so
// a write is durable when it returns. Where WAL is unavailable SQLite keeps its rollback journal,
// which FULL makes just as durable, only slower.
constexpr const char* kDurability = "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;";

// Another process holding the file (a second copy of the game) gets this long before a write fails.
constexpr int kBusyTimeoutMilliseconds = 2000;

constexpr const char* kIntKind = "int";
constexpr const char* kFloatKind = "float";
constexpr const char* kTextKind = "text";

struct SqlError {
    int code;
    std::string message;
};

// Errors that say the file's content is not a settings database, as opposed to errors of the disk,
// the permissions or another process.
bool IsUnreadableFile(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR: // our fixed SQL fails on a readable file only when its tables are not ours
        return true;
    default:
        return false;
    }
}

SqlError LastError(sqlite3* connection, int code) {
    return {code, connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(code)};
}

std::optional<SqlError> Execute(sqlite3* connection, const char* sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(connection, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK)
        return std::nullopt;
    SqlError error{code, message != nullptr ? message : sqlite3_errstr(code)};
    sqlite3_free(message);
    return error;
}

// The integrity check reports on several lines; a log entry is one.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Reads the whole file once, so that damage anywhere in it is found at open rather than as odd
// values later. A settings file is small, so this costs little.
std::optional<SqlError> CheckIntegrity(sqlite3* connection) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(connection, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        return LastError(connection, code);
    }
    std::optional<SqlError> error;
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (verdict == nullptr || std::string_view(verdict) != "ok")
            error = SqlError{SQLITE_CORRUPT, "integrity check: " + OneLine(verdict ? verdict : "no verdict")};
    } else {
        error = LastError(connection, code);
    }
    sqlite3_finalize(statement);
    return error;
}

// Clears a statement's bindings and resets it when a use of it ends, so that it can be reused and
// keeps no pointer to the caller's text.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Bound without a copy: the text outlives the statement use, which clears the binding. SQLite binds
// a null pointer as NULL, so an empty view is bound as an empty literal.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    assert(text.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max()));
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

void BindValue(sqlite3_stmt* statement, int kindIndex, int valueIndex, const SettingsValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        BindText(statement, kindIndex, kIntKind);
        sqlite3_bind_int64(statement, valueIndex, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        BindText(statement, kindIndex, kFloatKind);
        sqlite3_bind_int64(statement, valueIndex, std::bit_cast<std::uint32_t>(*real));
    } else {
        BindText(statement, kindIndex, kTextKind);
        BindText(statement, valueIndex, std::get<std::string>(value));
    }
}

// Empty when the stored value does not fit its kind, which only an outside edit of the file makes.
std::optional<SettingsValue> DecodeValue(std::string_view kind, sqlite3_stmt* statement, int column) {
    const int storage = sqlite3_column_type(statement, column);
    if (kind == kTextKind && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        if (text == nullptr)
            return std::nullopt;
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    if (storage != SQLITE_INTEGER)
        return std::nullopt;
    const sqlite3_int64 stored = sqlite3_column_int64(statement, column);
    if (kind == kIntKind && stored >= std::numeric_limits<int>::min() &&
        stored <= std::numeric_limits<int>::max())
        return static_cast<int>(stored);
    if (kind == kFloatKind && stored >= 0 && stored <= std::numeric_limits<std::uint32_t>::max())
        return std::bit_cast<float>(static_cast<std::uint32_t>(stored));
    return std::nullopt;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr ? std::string(text) : std::string();
}

// The first "<file>.corrupt-<n>" that names nothing, so that no earlier set-aside file is replaced.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".corrupt-" + std::to_string(n);
        std::error_code error;
        if (std::filesystem::symlink_status(candidate, error).type() == std::filesystem::file_type::not_found)
            return candidate;
    }
}

} // namespace

void SqliteSettingsBackend::CloseConnection::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

void SqliteSettingsBackend::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SqliteSettingsBackend> SqliteSettingsBackend::Open(const std::filesystem::path& file,
                                                                   Log& log) {
    OpenAttempt attempt = TryOpen(file, log);
    if (attempt.fault == OpenFault::UnreadableFile) {
        if (!SetAside(file, attempt.reason, log))
            return nullptr;
        attempt = TryOpen(file, log);
    }
    if (attempt.fault != OpenFault::None) {
        log.Error("settings: cannot use '{}': {}", file.string(), attempt.reason);
        return nullptr;
    }
    log.Info("settings: using '{}'", file.string());
    return std::move(attempt.backend);
}

SqliteSettingsBackend::SqliteSettingsBackend(std::filesystem::path file, Log& log, Connection connection)
    : file_(std::move(file)), log_(log), connection_(std::move(connection)) {}

SqliteSettingsBackend::~SqliteSettingsBackend() = default;

std::optional<SettingsValue> SqliteSettingsBackend::Get(std::string_view key) const {
    StatementUse use(select_.get());
    BindText(select_.get(), 1, key);
    const int stepped = sqlite3_step(select_.get());
    if (stepped == SQLITE_DONE)
        return std::nullopt;
    if (stepped != SQLITE_ROW) {
        LogFailure("read", key);
        return std::nullopt;
    }
    const std::string kind = ColumnText(select_.get(), 0);
    std::optional<SettingsValue> value = DecodeValue(kind, select_.get(), 1);
    if (!value)
        log_.Warning("settings: '{}' in '{}' holds a value that is not a valid {}; reading the default", key,
                     file_.string(), kind);
    return value;
}

void SqliteSettingsBackend::Set(std::string_view key, const SettingsValue& value) {
    StatementUse use(upsert_.get());
    BindText(upsert_.get(), 1, key);
    BindValue(upsert_.get(), 2, 3, value);
    if (sqlite3_step(upsert_.get()) != SQLITE_DONE)
        LogFailure("save", key);
}

bool SqliteSettingsBackend::Has(std::string_view key) const {
    StatementUse use(exists_.get());
    BindText(exists_.get(), 1, key);
    const int stepped = sqlite3_step(exists_.get());
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE)
        LogFailure("look up", key);
    return stepped == SQLITE_ROW;
}

void SqliteSettingsBackend::Delete(std::string_view key) {
    StatementUse use(delete_.get());
    BindText(delete_.get(), 1, key);
    if (sqlite3_step(delete_.get()) != SQLITE_DONE)
        LogFailure("delete", key);
}

SqliteSettingsBackend::OpenAttempt SqliteSettingsBackend::TryOpen(const std::filesystem::path& file,
                                                                  Log& log) {
    const auto failed = [](const SqlError& error) {
        return OpenAttempt{nullptr,
                           IsUnreadableFile(error.code) ? OpenFault::UnreadableFile : OpenFault::UnusableDisk,
                           error.message};
    };
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection connection(raw);
    // Opening reads nothing yet, so a failure here is about the disk, never the file's content.
    if (opened != SQLITE_OK)
        return {nullptr, OpenFault::UnusableDisk, LastError(raw, opened).message};
    if (sqlite3_db_readonly(raw, "main") == 1)
        return {nullptr, OpenFault::UnusableDisk, "the file can only be opened read-only"};
    sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
    // Every check runs before the journal mode is switched, so that a file that fails one is set
    // aside exactly as it was found.
    if (auto error = CheckIntegrity(raw))
        return failed(*error);
    if (auto error = Execute(raw, kSchema))
        return failed(*error);
    std::unique_ptr<SqliteSettingsBackend> backend(
        new SqliteSettingsBackend(file, log, std::move(connection)));
    if (const int prepared = backend->PrepareStatements(); prepared != SQLITE_OK)
        return failed(LastError(raw, prepared));
    // The file has passed every check by now, so a failure here is never a reason to set it aside.
    if (auto error = Execute(raw, kDurability))
        return {nullptr, OpenFault::UnusableDisk, error->message};
    return {std::move(backend), OpenFault::None, {}};
}

int SqliteSettingsBackend::PrepareStatements() {
    const auto prepare = [this](Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int code =
            sqlite3_prepare_v3(connection_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return code;
    };
    for (const auto& [statement, sql] : {
             std::pair{&select_, "SELECT kind, value FROM settings WHERE key = ?1"},
             std::pair{&exists_, "SELECT 1 FROM settings WHERE key = ?1"},
             std::pair{&upsert_,
                       "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
             std::pair{&delete_, "DELETE FROM settings WHERE key = ?1"},
         }) {
        if (const int code = prepare(*statement, sql); code != SQLITE_OK)
            return code;
    }
    return SQLITE_OK;
}

std::optional<std::filesystem::path> SqliteSettingsBackend::SetAside(const std::filesystem::path& file,
                                                                     const std::string& reason, Log& log) {
    const std::filesystem::path aside = FreeAsideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        log.Error(
            "settings: '{}' is not a readable settings database ({}) and could not be moved to '{}': {}",
            file.string(), reason, aside.string(), error.message());
        return std::nullopt;
    }
    // SQLite's side files belong to the bad file; left behind, a journal would be replayed into the
    // fresh one. They keep their suffixes so that the set-aside copy opens as it was.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path companion = file;
        companion += suffix;
        if (std::filesystem::symlink_status(companion, error).type() == std::filesystem::file_type::not_found)
            continue;
        std::filesystem::path companionAside = aside;
        companionAside += suffix;
        std::filesystem::rename(companion, companionAside, error);
        if (error) {
            log.Error("settings: moved unreadable '{}' to '{}' but could not move '{}' beside it: {}",
                      file.string(), aside.string(), companion.string(), error.message());
            return std::nullopt;
        }
    }
    log.Error("settings: '{}' is not a readable settings database ({}); moved it to '{}' and starting with "
              "defaults",
              file.string(), reason, aside.string());
    return aside;
}

void SqliteSettingsBackend::LogFailure(std::string_view action, std::string_view key) const {
    log_.Error("settings: could not {} '{}' in '{}': {}", action, key, file_.string(),
               sqlite3_errmsg(connection_.get()));
}

} // namespace Engine
