// Built with common alone: the store lies above it.
#include "common/Money.h"
#include "store/Database.h"

int main() {
    return 0;
}
