// Placeholder until the Qt toolkit lands.
int main() { return 0; }
