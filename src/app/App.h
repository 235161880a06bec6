#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/Options.h"

namespace aq {

class World;
class Services;

// Wires one run of animal-quest: the data directory, the services, the world and the mode the
// command line asked for.
class App {
  public:
    App(Options options, std::ostream& out, std::ostream& err);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The process exit code.
    int Run();

    // The scene a run starts in when none is named: the menu, or the sandbox until it exists.
    static std::string StartingScene();

  private:
    bool PrepareDataDir();
    void OpenWorld();
    bool LoadFirstScene(const std::string& name);
    int RunHeadless();
    int RunScript();
    int RunWindow();
    int RunBench();
    void WriteRunLog();

    Options options_;
    std::ostream& out_;
    std::ostream& err_;
    // Torn down world first (~App): its behaviours unsubscribe from the services as they go.
    std::unique_ptr<Services> services_;
    std::unique_ptr<World> world_;
};

}  // namespace aq
