#include <cstdio>

int main() {
    std::puts("animal-quest: the application is not wired yet");
    return 0;
}
