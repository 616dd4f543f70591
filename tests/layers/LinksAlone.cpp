// Nothing to run: the executable exists so that one layer's library is linked on its own.
int main() {
    return 0;
}
