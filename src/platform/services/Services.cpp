/*
 * Assembles the services of one run behind a Services object, in an on-disk and an in-memory form.
 * On disk, one SQLite store supplies both settings and wallet, so wallet_ only points into what
 * settings_ owns. In memory the wallet is a separate object held by ownWallet_, and persistent_
 * keeps its default of false.
 */
#include "platform/services/Services.h"

#include "platform/engine/DevLog.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/MemoryWallet.h"
#include "platform/services/SqliteSettingsStore.h"

namespace aq {

std::unique_ptr<Services> Services::OpenOnDisk(const std::filesystem::path& dataDir, DevLog& log,
                                               std::function<void(const std::string&)> onNotice) {
    std::unique_ptr<Services> s(new Services(log));
    // Set before the store opens, so a notice posted during opening already reaches the callback.
    s->notices_.onPost = std::move(onNotice);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) log.Write("Cannot create the data directory " + dataDir.string() + " (" + ec.message() + ")");
    auto store = SqliteSettingsStore::Open(dataDir / kDatabaseName, log, &s->notices_);
    // Taken before the move below empties `store`; the store itself does not move, so the pointer
    // stays good as long as settings_ lives.
    s->wallet_ = &store->wallet();
    s->persistent_ = store->persistent();
    s->settings_ = std::move(store);
    s->analytics_ = std::make_unique<Analytics>(log, dataDir);
    return s;
}

std::unique_ptr<Services> Services::InMemory(DevLog& log) {
    std::unique_ptr<Services> s(new Services(log));
    s->settings_ = std::make_unique<MemorySettingsStore>();
    s->ownWallet_ = std::make_unique<MemoryWallet>();
    s->wallet_ = s->ownWallet_.get();
    s->analytics_ = std::make_unique<Analytics>(log);
    return s;
}

}  // namespace aq
