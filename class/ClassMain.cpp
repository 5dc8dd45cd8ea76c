// quorvel-class: make class and make sheet.
int main() { return 0; }
