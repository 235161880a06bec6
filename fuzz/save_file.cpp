// The save store opening any file: it never crashes, keeps what it moves aside, and what it
// opens can be written to and read back.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/DevLog.h"
#include "platform/services/SqliteSettingsStore.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // In memory when the machine has it: SQLite syncs every new file, which a disk makes slow.
    static const fs::path dir =
        (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
        ("aq-fuzz-save-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "save.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        aq::DevLog log;
        auto store = aq::SqliteSettingsStore::Open(file, log);
        for (const auto& key : store->Keys())
            store->Find(key);
        store->SetInt("Level", 3);
        if (store->GetInt("Level") != 3) std::abort();
        store->wallet().Add("coins", 5);
        if (store->persistent()) {
            // What a usable file was left with reads back after reopening.
            store.reset();
            auto again = aq::SqliteSettingsStore::Open(file, log);
            if (again->GetInt("Level") != 3) std::abort();
        }
    }
    // Whatever was moved aside holds the bytes that were found.
    bool kept = size == 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("save.db.damaged-", 0) == 0 &&
            entry.path().filename().string().find("-wal") == std::string::npos &&
            fs::file_size(entry.path()) == size)
            kept = true;
    if (!kept && !fs::exists(file)) std::abort();
    return 0;
}
