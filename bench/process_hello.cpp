// A bare C++ program that prints one line: the floor of a process's start-up
// cost (the dynamic loader, the C++ runtime), measured beside "TreskQC -h"
// by scripts/bench.sh.

#include <iostream>

int main()
{
    std::cout << "hello" << std::endl;
    return 0;
}
