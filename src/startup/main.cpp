// Placeholder entry until the real terminal is built.
int main() { return 0; }
