// Built with the Draws page alone: another page's header must not be found.
#include "syndicate/SyndicatePage.h"

int main() {
    return 0;
}
