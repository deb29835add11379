/* The floor for the game's start-up: a C program that writes a line and reads one. */
#include <stdio.h>

int main(void) {
    char line[64];
    fputs("请选择：\n", stdout);
    fflush(stdout);
    return fgets(line, sizeof line, stdin) != NULL ? 0 : 1;
}
