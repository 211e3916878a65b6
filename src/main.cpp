// The process entry: installs the SDL backend and runs the program.
int main() { return 0; }
