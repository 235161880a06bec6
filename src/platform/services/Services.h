#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppControl.h"
#include "platform/services/Links.h"
#include "platform/services/Notices.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/Wallet.h"

namespace aq {

class DevLog;

// The platform services of one run, owned together.
class Services {
  public:
    static constexpr const char* kDatabaseName = "save.db";

    // Creates the directory when needed, opens "save.db" (settings and wallet) and appends to the
    // analytics file there. Whatever cannot be used is logged and replaced by memory; what the
    // player must know goes to notices(), and to `onNotice` as it is found.
    static std::unique_ptr<Services> OpenOnDisk(const std::filesystem::path& dataDir, DevLog& log,
                                                std::function<void(const std::string&)> onNotice = {});
    // Nothing touches the disk.
    static std::unique_ptr<Services> InMemory(DevLog& log);

    SettingsStore& settings() { return *settings_; }
    Wallet& wallet() { return *wallet_; }
    AdService& ads() { return ads_; }
    Analytics& analytics() { return *analytics_; }
    Links& links() { return links_; }
    AppControl& app() { return app_; }
    // What the player is told about their files this run.
    Notices& notices() { return notices_; }

    // False when progress of this run is not being saved.
    bool persistent() const { return persistent_; }

  private:
    explicit Services(DevLog& log) : ads_(log), links_(log) {}

    std::unique_ptr<SettingsStore> settings_;
    // Either owned here or the save database's own (then owned by settings_).
    std::unique_ptr<Wallet> ownWallet_;
    Wallet* wallet_ = nullptr;
    std::unique_ptr<Analytics> analytics_;
    AdService ads_;
    Links links_;
    AppControl app_;
    Notices notices_;
    bool persistent_ = false;
};

}  // namespace aq
