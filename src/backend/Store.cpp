/*
 * Turns text cells into checked values and opens the store that a URL names. OpenStore picks the
 * store by prefix, migrates its schema and only then hands it out.
 */
#include "backend/Store.h"

#include "backend/PostgresStore.h"
#include "backend/Schema.h"
#include "backend/SqliteStore.h"

namespace nebrix::backend {

// The reference points into the row, so it must not outlive it.
const std::string& Row::Text(size_t i) const {
    const auto& cell = cells.at(i);
    if (!cell) throw StoreError("unexpected NULL in column " + std::to_string(i));
    return *cell;
}

std::int64_t Row::Int(size_t i) const {
    const std::string& text = Text(i);
    try {
        // Text that does not start with a number, or one past 64 bits, throws here and leaves as a
        // StoreError.
        return std::stoll(text);
    } catch (const std::exception&) {
        throw StoreError("not a number in column " + std::to_string(i) + ": " + text);
    }
}

std::unique_ptr<Store> OpenStore(const std::string& url, std::string& error, int poolSize) {
    try {
        std::unique_ptr<Store> store;
        // The size test refuses a bare "sqlite:" with no file; "sqlite:data.db" opens data.db.
        if (url.rfind("sqlite:", 0) == 0 && url.size() > 7) {
            store = std::make_unique<SqliteStore>(url.substr(7), poolSize);
        } else if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
            store = std::make_unique<PostgresStore>(url, poolSize);
        } else {
            error = "the database must be sqlite:FILE or postgresql://...";
            return nullptr;
        }
        Schema::Migrate(*store);
        return store;
    } catch (const std::exception& e) {
        // Errors from connecting and from migrating both end here, so the caller gets null and a
        // message.
        error = e.what();
        return nullptr;
    }
}

}  // namespace nebrix::backend
