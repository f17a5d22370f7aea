#include <cstdio>
int main() { std::puts("Blockshot"); return 0; }
