// The page's module has nothing to start: the page's script drives the
// preview session through its C functions (standins/browser/PreviewExports.h)
// once the runtime is up.
int main() { return 0; }
