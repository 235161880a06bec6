#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    aq::Options options;
    std::string error;
    if (!aq::Options::Parse(args, options, error)) {
        std::cerr << "animal-quest: " << error << "\n" << aq::Options::Usage();
        return 2;
    }
    aq::App app(std::move(options), std::cout, std::cerr);
    return app.Run();
}
