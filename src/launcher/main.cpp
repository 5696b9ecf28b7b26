#include <cstdio>

// The launcher loads the plug-in's main window; that window is not part of
// this build yet, so the program says so and ends.
int main()
{
    std::puts("Quorvel: the catalogue and the input panel are built; the main window "
              "is not there yet, so there is nothing to show.");
    return 0;
}
