// Entry point of the one binary: the game by default, and the developer commands.
#include <cstdio>

int main(int, char**)
{
    std::puts("megastompers");
    return 0;
}
