// Built with the store alone: the platform services lie above it.
#include "platform/Dialogs.h"
#include "store/Database.h"

int main() {
    return 0;
}
