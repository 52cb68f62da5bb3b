#include <cstdio>

int main(int argc, char** argv) {
    std::fprintf(stderr, "pintalo: starting\n");
    return 0;
}
